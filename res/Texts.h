#pragma once
// Every text a user sees, one table per language with the same names. Sources are UTF-8; the
// Windows build turns them into code page 932 (-fexec-charset=CP932; the English texts are
// ASCII and come out unchanged), and where they reach the system they are converted from 932
// for the wide calls (platform/WideText.h), so they read right whatever the system's code page.
namespace kuvella::texts {

// Kuvella's home page; its issue tracker is the page "issues" under it. A placeholder until the
// project is published: this line is the one to change, and the settings window's memo,
// readme.txt (tools/make-readme.py reads it here) and the README's test follow it.
#define KUVELLA_HOME "https://placeholder.invalid/kuvella/"
#define KUVELLA_ISSUES KUVELLA_HOME "issues"

// The same in every language.
inline constexpr char kHome[] = KUVELLA_HOME;
inline constexpr char kIssues[] = KUVELLA_ISSUES;
inline constexpr char kAppTitle[] = "Kuvella";
inline constexpr char kMainCaption[] = "Kuvella 1.2";
inline constexpr char kWaveDefExt[] = "wav";
inline constexpr char kDefaultSound[] = "snap.wav";
inline constexpr char kReadme[] = "readme.txt";
inline constexpr char kIniSection[] = "Setting";
inline constexpr char kKeyLevel[] = "MagneticLevel";
inline constexpr char kKeySoundFile[] = "SoundFile";
inline constexpr char kKeySoundEnable[] = "SoundEnable";
// Read only: a user sets it by hand, and Kuvella never writes it.
inline constexpr char kKeyLanguage[] = "Language";

enum class Language { Japanese, English };

struct Table {
  Language language;

  const char* tipActive;
  const char* tipPaused;
  // The pause key another program holds, in the heart's balloon and on the settings window:
  // the head, the key in words, the tail.
  const char* keyTakenHead;
  const char* keyTakenTail;
  // Under the log-on box, when another program starts at log-on: the head, its path, the tail.
  const char* logOnHead;
  const char* logOnTail;

  const char* menuSettings;
  const char* menuLeaveAlone;  // "%s": the program's file name
  const char* menuAbout;
  const char* menuExit;

  // The settings window's font: face, character set, and the controls' texts.
  const char* fontName;
  int fontCharset;
  const char* label1;
  const char* label2;
  const char* label3;
  const char* btnOK;
  const char* btnCancel;
  const char* btnUpdate;
  const char* chkEnable;
  const char* chkSound;
  const char* button1;
  const char* memo;  // lines joined by CR LF
  // The page tabs, and the second page.
  const char* tabSnapping;
  const char* tabMore;
  const char* chkSnapResize;
  const char* chkSnapCovered;
  const char* label4;
  const char* btnAdd;
  const char* btnRemove;
  const char* label5;    // the pause key
  const char* chkLogOn;  // the start at log-on
  const char* chkResizeTogether;
  const char* label8;   // the gap between windows
  const char* label10;  // the gap at screen edges
  const char* pixels;   // the unit after each gap

  const char* errTimer;
  const char* errMenu;
  const char* errWriteTail;       // after the settings file's path
  const char* errOpenTail;        // after readme.txt's path
  const char* errNotIntegerTail;  // after "'" and the level box's text
  // After "'" and the text given as a program's name: what is wrong with it.
  const char* errNameEmptyTail;
  const char* errNamePathTail;
  const char* errNameEqualsTail;
  const char* errNameTooLongTail;

  const char* waveTitle;
  // The filter's "|" separators become NULs when the dialog is filled in.
  const char* waveFilter;
};

inline constexpr Table kJapanese = {
    .language = Language::Japanese,
    .tipActive = "Kuvella",
    .tipPaused = "Kuvella(休憩中)",
    .keyTakenHead = "一時停止キー ",
    .keyTakenTail = " は他のプログラムが使っています。",
    .logOnHead = "ログオン時に起動するのは ",
    .logOnTail = " です。",
    .menuSettings = "設定(&S)",
    .menuLeaveAlone = "%s を動かさない(&L)",
    .menuAbout = "バージョン情報(&A)...",
    .menuExit = "終了(&X)",
    .fontName = "ＭＳ Ｐゴシック",
    .fontCharset = 128,  // SHIFTJIS_CHARSET
    .label1 = "有効範囲",
    .label2 = "ピクセルでスナップする",
    .label3 = "wavファイル",
    .btnOK = "&OK",
    .btnCancel = "キャンセル(&C)",
    .btnUpdate = "更新(&U)",
    .chkEnable = "Kuvellaを有効にする(&E)",
    .chkSound = "スナップ時に音を鳴らす(&S)",
    .button1 = "参照(&B)",
    .memo = "Kuvella君を有効にするとウィンドウを移動した時、近く（有効範囲\r\n"
            "内のウィンドウにピッタリくっつきます。\r\n"
            "\r\n"
            "不具合の報告やご要望は：\r\n"
            "　" KUVELLA_ISSUES "\r\n"
            "最新情報は：\r\n"
            "　" KUVELLA_HOME,
    .tabSnapping = "スナップ",
    .tabMore = "詳細",
    .chkSnapResize = "サイズを変えた辺もスナップする(&R)",
    .chkSnapCovered = "隠れた辺にもスナップする(&V)",
    .label4 = "次のプログラムは動かさない(&L):",
    .btnAdd = "追加(&A)",
    .btnRemove = "削除(&M)",
    .label5 = "一時停止キー(&P):",
    .chkLogOn = "ログオン時に起動する(&G)",
    .chkResizeTogether = "接しているウィンドウも一緒にサイズを変える(&T)",
    .label8 = "ウィンドウ間の隙間(&W)",
    .label10 = "画面端との隙間(&D)",
    .pixels = "ピクセル",
    .errTimer = "タイマーを取得できません",
    .errMenu = "システム リソースが足りません",
    .errWriteTail = " に書き込めません",
    .errOpenTail = " を開けません",
    .errNotIntegerTail = "' は整数ではありません",
    .errNameEmptyTail = "' はプログラムのファイル名ではありません（空です）",
    .errNamePathTail = "' はプログラムのファイル名ではありません（パスの区切り文字を含んでいます）",
    .errNameEqualsTail = "' はプログラムのファイル名ではありません（= を含んでいます）",
    .errNameTooLongTail = "' はプログラムのファイル名ではありません"
                          "（260 バイトを超えています）",
    .waveTitle = "WAVファイル",
    .waveFilter = "WAVサウンド (*.wav)|*.wav",
};

inline constexpr Table kEnglish = {
    .language = Language::English,
    .tipActive = "Kuvella",
    .tipPaused = "Kuvella (paused)",
    .keyTakenHead = "The pause key ",
    .keyTakenTail = " is used by another program.",
    .logOnHead = "At log-on Windows starts ",
    .logOnTail = ".",
    .menuSettings = "&Settings",
    .menuLeaveAlone = "&Leave %s alone",
    .menuAbout = "&About...",
    .menuExit = "E&xit",
    // The system's dialog font: Windows maps it to Tahoma or Segoe UI.
    .fontName = "MS Shell Dlg 2",
    .fontCharset = 1,  // DEFAULT_CHARSET
    .label1 = "Snap within",
    .label2 = "pixels",
    .label3 = "WAV file",
    .btnOK = "OK",
    .btnCancel = "&Cancel",
    .btnUpdate = "&Update",
    .chkEnable = "&Enable Kuvella",
    .chkSound = "Play a &sound when snapping",
    .button1 = "&Browse...",
    .memo = "With Kuvella enabled, a window you move snaps to the edges of the screen and of "
            "other windows within the range.\r\n"
            "\r\n"
            "Bug reports and requests:\r\n"
            "  " KUVELLA_ISSUES "\r\n"
            "News:\r\n"
            "  " KUVELLA_HOME,
    .tabSnapping = "Snapping",
    .tabMore = "More",
    .chkSnapResize = "Snap &resized edges",
    .chkSnapCovered = "Snap to co&vered edges too",
    .label4 = "&Leave these programs alone:",
    .btnAdd = "&Add",
    .btnRemove = "Re&move",
    .label5 = "&Pause key:",
    .chkLogOn = "Start Kuvella when I lo&g on",
    .chkResizeTogether = "&Touching windows resize together",
    .label8 = "Gap between &windows",
    .label10 = "Gap at screen e&dges",
    .pixels = "pixels",
    .errTimer = "Cannot get a timer",
    .errMenu = "Not enough system resources",
    .errWriteTail = " cannot be written",
    .errOpenTail = " cannot be opened",
    .errNotIntegerTail = "' is not a whole number",
    .errNameEmptyTail = "' is not a program's file name: it is empty",
    .errNamePathTail = "' is not a program's file name: it holds a path separator",
    .errNameEqualsTail = "' is not a program's file name: it holds an equals sign",
    .errNameTooLongTail = "' is not a program's file name: it is longer than 260 bytes",
    .waveTitle = "WAV file",
    .waveFilter = "WAV sound (*.wav)|*.wav",
};

inline constexpr const Table& TableFor(Language language) {
  return language == Language::English ? kEnglish : kJapanese;
}

// The program's language, chosen once at start (before any window is made); Japanese until then.
namespace detail {
inline const Table*& Chosen() {
  static const Table* table = &kJapanese;
  return table;
}
}  // namespace detail
inline void Use(Language language) { detail::Chosen() = &TableFor(language); }
inline const Table& Current() { return *detail::Chosen(); }

}  // namespace kuvella::texts
