// Kuvella's Japanese texts as a user sees them whatever the system's code page: read back in
// UTF-16 from its windows, its tray tip and its error boxes, while the data it shows (paths)
// stays in the system's ANSI code page. tools/test runs these under code pages 932, 1252
// and 65001.
#include <cstdlib>

#include "TestSupport.h"

namespace e2e {
namespace {

TEST(AnyCodePageSession, RunsUnderTheCodePageAskedFor) {
  const char* expected = std::getenv("KV_EXPECT_ACP");
  if (!expected || !*expected) GTEST_SKIP() << "KV_EXPECT_ACP is not set; the code page is " << GetACP();
  EXPECT_EQ(static_cast<UINT>(std::atoi(expected)), GetACP());
}

// The folder's name ends in a word beyond ASCII that the code page holds: the paths shown
// and written are data in that code page.
class AnyCodePage : public KuvellaLocalFolderTest {
 protected:
  static std::wstring MemoText() {
    return L"Kuvella君を有効にするとウィンドウを移動した時、近く（有効範囲\r\n"
           L"内のウィンドウにピッタリくっつきます。\r\n"
           L"\r\n"
           L"不具合の報告やご要望は：\r\n"
           L"　readme.txt の連絡先までお寄せください\r\n"
           L"最新情報は：\r\n"
           L"　readme.txt をご覧ください";
  }
  std::wstring WideTip() const { return NewIconWideTip(iconsBefore_).value_or(L"<no icon>"); }
  bool WideTipBecomes(const std::wstring& tip) const {
    return WaitUntil([&] { return WideTip() == tip; });
  }
};

TEST_F(AnyCodePage, SettingsWindowTextsReadBackAsTheJapaneseTexts) {
  struct Row {
    int id;
    const wchar_t* text;
  };
  static const Row kRows[] = {
      {idLabel1, L"有効範囲"},
      {idLabel2, L"ピクセルでスナップする"},
      {idLabel3, L"wavファイル"},
      {idBtnOK, L"&OK"},
      {idBtnCancel, L"キャンセル(&C)"},
      {idBtnUpdate, L"更新(&U)"},
      {idChkEnable, L"Kuvellaを有効にする(&E)"},
      {idChkSound, L"スナップ時に音を鳴らす(&S)"},
      {idButton1, L"参照(&B)"},
  };
  Kuvella& k = StartAndShow();
  for (const Row& r : kRows) {
    EXPECT_EQ(std::wstring(r.text), WideCaptionOf(k.Control(r.id))) << "control " << r.id;
  }
  EXPECT_EQ(MemoText(), WideTextOf(k.Control(idMemo1)));
  EXPECT_EQ(L"Kuvella 1.2", WideCaptionOf(k.Main()));
  EXPECT_EQ(L"Kuvella", WideCaptionOf(k.App())) << "the taskbar button";

  // The sound box shows a path: data, in the ANSI code page, read either way.
  EXPECT_EQ(DefaultSound(), TextOf(k.Control(idEdtSound)));
  EXPECT_EQ(FromAnsi(DefaultSound()), WideTextOf(k.Control(idEdtSound)));

  // The executable's folder is found in the code page's characters: the default sound and
  // the settings file lie in it.
  CloseAndWait(k);
  EXPECT_TRUE(FileExists(IniPath())) << IniPath();
  EXPECT_EQ(DefaultSound(), Ini("SoundFile").value_or("<missing>"));
}

TEST_F(AnyCodePage, TrayTipReadsKuvellaAndOnABreak) {
  Kuvella& k = Start();
  EXPECT_TRUE(WideTipBecomes(L"Kuvella")) << WideTip();
  k.TraySend(WM_LBUTTONUP);
  EXPECT_TRUE(WideTipBecomes(L"Kuvella(休憩中)")) << WideTip();
  k.TraySend(WM_LBUTTONUP);
  EXPECT_TRUE(WideTipBecomes(L"Kuvella")) << WideTip();
}

TEST_F(AnyCodePage, LevelBoxErrorJoinsTheTypedTextAndTheMessage) {
  Kuvella& k = StartAndShow();
  HWND level = k.Control(idEdtLeft);
  SendTo(level, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendTo(level, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  ASSERT_EQ(level, k.FocusWindow()) << "the level box did not take the focus";
  const std::wstring word = LocalWord();
  SetText(level, ToAnsi(word));  // typed text: data in the ANSI code page
  PostMessageA(level, WM_KEYDOWN, VK_TAB, 0);

  HWND box = k.FindErrorBox();
  ASSERT_NE(nullptr, box) << "no error box";
  EXPECT_EQ(L"Kuvella", WideCaptionOf(box));
  EXPECT_EQ(L"'" + word + L"' は整数ではありません.", MessageBoxWideText(box));
  CloseMessageBox(box);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }));
  EXPECT_EQ(word, WideTextOf(level)) << "the bad text stays";
}

TEST_F(AnyCodePage, UnwritableSettingsFileShowsItsFullPathAndTheMessage) {
  // A directory where the file should be: writing fails.
  ASSERT_TRUE(CreateDirectoryA(IniPath().c_str(), nullptr));
  Kuvella& k = Start();
  PostMessageA(k.Main(), WM_CLOSE, 0, 0);
  HWND box = k.FindErrorBox();
  ASSERT_NE(nullptr, box) << "no error box";
  EXPECT_EQ(L"Kuvella", WideCaptionOf(box));
  EXPECT_EQ(FromAnsi(IniPath()) + L" に書き込めません.", MessageBoxWideText(box));
  CloseMessageBox(box);
  ASSERT_TRUE(k.WaitExit()) << "still running after the error box";
  EXPECT_EQ(0u, k.ExitCode());
}

}  // namespace
}  // namespace e2e
