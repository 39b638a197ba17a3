#pragma once
// Kuvella's texts in each language as a user reads them, in UTF-16: one table for the
// in-process and the end-to-end tests alike, whatever the system's code page.
#include <windows.h>

#include <string>
#include <vector>

#include "Texts.h"  // KUVELLA_HOME: the address may change, and the memo follows it

namespace testtext {

struct LanguageTexts {
  const char* name;
  const char* setting;  // the settings file's Language value
  const wchar_t* fontName;
  BYTE fontCharset;
  const wchar_t* label1;
  const wchar_t* label2;
  const wchar_t* label3;
  const wchar_t* btnOK;
  const wchar_t* btnCancel;
  const wchar_t* btnUpdate;
  const wchar_t* chkEnable;
  const wchar_t* chkSound;
  const wchar_t* button1;
  const wchar_t* memo;
  const wchar_t* tabSnapping;
  const wchar_t* tabMore;
  const wchar_t* chkSnapResize;
  const wchar_t* chkSnapCovered;
  const wchar_t* label4;
  const wchar_t* btnAdd;
  const wchar_t* btnRemove;
  const wchar_t* label5;
  const wchar_t* chkLogOn;
  const wchar_t* chkResizeTogether;
  const wchar_t* label8;   // the gap between windows
  const wchar_t* label10;  // the gap at screen edges
  const wchar_t* pixels;
  std::vector<std::wstring> menu;  // the separator as ""
  const wchar_t* tipActive;
  const wchar_t* tipPaused;
  const wchar_t* errTimer;
  const wchar_t* errMenu;
  const wchar_t* notIntegerTail;  // after "'" and the typed text, the final "." included
  const wchar_t* writeTail;       // after the settings file's path, the final "." included
  const wchar_t* keyTakenHead;    // before the pause key's words, when another program holds it
  const wchar_t* keyTakenTail;    // after them
  const wchar_t* logOnHead;       // before the path of another program that starts at log-on
  const wchar_t* logOnTail;       // after it
  // The tray menu's entry for a program, "%s" where its name goes.
  const wchar_t* menuLeaveAlone;
  // After "'" and a name the drop-down refused, the final "." included: empty, a path, "=",
  // too long.
  const wchar_t* nameEmptyTail;
  const wchar_t* namePathTail;
  const wchar_t* nameEqualsTail;
  const wchar_t* nameTooLongTail;
};

inline const LanguageTexts kJapaneseTexts = {
    "Japanese", "ja", L"ＭＳ Ｐゴシック", SHIFTJIS_CHARSET,
    L"有効範囲", L"ピクセルでスナップする", L"wavファイル", L"&OK",
    L"キャンセル(&C)", L"更新(&U)", L"Kuvellaを有効にする(&E)", L"スナップ時に音を鳴らす(&S)",
    L"参照(&B)",
    L"Kuvella君を有効にするとウィンドウを移動した時、近く（有効範囲\r\n"
    L"内のウィンドウにピッタリくっつきます。\r\n"
    L"\r\n"
    L"不具合の報告やご要望は：\r\n"
    L"　" KUVELLA_ISSUES L"\r\n"
    L"最新情報は：\r\n"
    L"　" KUVELLA_HOME,
    L"スナップ", L"詳細", L"サイズを変えた辺もスナップする(&R)", L"隠れた辺にもスナップする(&V)",
    L"次のプログラムは動かさない(&L):", L"追加(&A)", L"削除(&M)",
    L"一時停止キー(&P):", L"ログオン時に起動する(&G)",
    L"接しているウィンドウも一緒にサイズを変える(&T)", L"ウィンドウ間の隙間(&W)",
    L"画面端との隙間(&D)", L"ピクセル",
    {L"設定(&S)", L"バージョン情報(&A)...", L"", L"終了(&X)"},
    L"Kuvella", L"Kuvella(休憩中)",
    L"タイマーを取得できません.", L"システム リソースが足りません.",
    L"' は整数ではありません.", L" に書き込めません.",
    L"一時停止キー ", L" は他のプログラムが使っています。",
    L"ログオン時に起動するのは ", L" です。",
    L"%s を動かさない(&L)",
    L"' はプログラムのファイル名ではありません（空です）.",
    L"' はプログラムのファイル名ではありません（パスの区切り文字を含んでいます）.",
    L"' はプログラムのファイル名ではありません（= を含んでいます）.",
    L"' はプログラムのファイル名ではありません（260 バイトを超えています）.",
};

inline const LanguageTexts kEnglishTexts = {
    "English", "en", L"MS Shell Dlg 2", DEFAULT_CHARSET,
    L"Snap within", L"pixels", L"WAV file", L"OK", L"&Cancel", L"&Update",
    L"&Enable Kuvella", L"Play a &sound when snapping", L"&Browse...",
    L"With Kuvella enabled, a window you move snaps to the edges of the screen and of other "
    L"windows within the range.\r\n"
    L"\r\n"
    L"Bug reports and requests:\r\n"
    L"  " KUVELLA_ISSUES L"\r\n"
    L"News:\r\n"
    L"  " KUVELLA_HOME,
    L"Snapping", L"More", L"Snap &resized edges", L"Snap to co&vered edges too",
    L"&Leave these programs alone:", L"&Add", L"Re&move",
    L"&Pause key:", L"Start Kuvella when I lo&g on",
    L"&Touching windows resize together", L"Gap between &windows", L"Gap at screen e&dges",
    L"pixels",
    {L"&Settings", L"&About...", L"", L"E&xit"},
    L"Kuvella", L"Kuvella (paused)",
    L"Cannot get a timer.", L"Not enough system resources.",
    L"' is not a whole number.", L" cannot be written.",
    L"The pause key ", L" is used by another program.",
    L"At log-on Windows starts ", L".",
    L"&Leave %s alone",
    L"' is not a program's file name: it is empty.",
    L"' is not a program's file name: it holds a path separator.",
    L"' is not a program's file name: it holds an equals sign.",
    L"' is not a program's file name: it is longer than 260 bytes.",
};

// What Kuvella speaks with no Language in its settings file: Japanese where the user's UI
// language is Japanese.
inline const LanguageTexts& AutomaticTexts() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? kJapaneseTexts
                                                                      : kEnglishTexts;
}

// The settings window's captioned controls on both pages with their texts, by control id
// (res/Layout.h); the memo, which scrolls, is read on its own, and so are the page tabs.
struct ControlText {
  int id;
  const wchar_t* text;
};
inline std::vector<ControlText> CaptionedControls(const LanguageTexts& t) {
  return {{100, t.label1},        {101, t.label2},         {103, t.label3},
          {106, t.btnOK},         {107, t.btnCancel},      {108, t.btnUpdate},
          {109, t.chkEnable},     {111, t.chkSound},       {113, t.button1},
          {115, t.chkSnapResize}, {116, t.chkSnapCovered}, {117, t.label4},
          {120, t.btnAdd},        {121, t.btnRemove},      {122, t.label5},
          {125, t.chkLogOn},      {127, t.chkResizeTogether}, {128, t.label8},
          {131, t.pixels},        {132, t.label10},        {135, t.pixels}};
}
inline constexpr int kMemoId = 110;
inline constexpr int kTabsId = 114;

}  // namespace testtext
