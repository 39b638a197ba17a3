// Kuvella's texts, in both languages, as a user sees them whatever the system's code page:
// read back in UTF-16 from its windows, its tray tip and its error boxes, while the data it
// shows (paths) stays in the system's ANSI code page. tools/test runs these under code pages 932, 1252
// and 65001.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ExpectedTexts.h"
#include "TestSupport.h"

namespace e2e {
namespace {

TEST(AnyCodePageSession, RunsUnderTheCodePageAskedFor) {
  const char* expected = std::getenv("KV_EXPECT_ACP");
  if (!expected || !*expected) GTEST_SKIP() << "KV_EXPECT_ACP is not set; the code page is " << GetACP();
  EXPECT_EQ(static_cast<UINT>(std::atoi(expected)), GetACP());
}

using testtext::LanguageTexts;
using testtext::kEnglishTexts;
using testtext::kJapaneseTexts;
using testtext::AutomaticTexts;

TEST(AnyCodePageSession, TheUserInterfaceLanguageGoesWithTheSession) {
  const char* expected = std::getenv("KV_EXPECT_ACP");
  const UINT acp = expected && *expected ? static_cast<UINT>(std::atoi(expected)) : GetACP();
  // ja_JP (932) speaks Japanese; en_US (1252) and hi_IN (65001) do not.
  EXPECT_EQ(acp == 932, PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE)
      << "UI language " << std::hex << GetUserDefaultUILanguage();
}

// The folder's name ends in a word beyond ASCII that the code page holds: the paths shown
// and written are data in that code page. Each language is asked for in the settings file,
// so each runs on every code page: Japanese on an English system and English on a Japanese one.
class AnyCodePage : public KuvellaLocalFolderTest,
                    public ::testing::WithParamInterface<const LanguageTexts*> {
 protected:
  void SetUp() override {
    KuvellaLocalFolderTest::SetUp();
    WriteIni(LanguageIni());
  }
  const LanguageTexts& Texts() const { return *GetParam(); }
  std::string LanguageIni() const {
    return std::string("[Setting]\r\nLanguage=") + Texts().setting + "\r\n";
  }
  std::wstring WideTip() const { return NewIconWideTip(iconsBefore_).value_or(L"<no icon>"); }
  bool WideTipBecomes(const std::wstring& tip) const {
    return WaitUntil([&] { return WideTip() == tip; });
  }
};

std::string LanguageName(const ::testing::TestParamInfo<const LanguageTexts*>& info) {
  return info.param->name;
}

TEST_P(AnyCodePage, SettingsWindowTextsReadBackAsTheLanguagesTexts) {
  Kuvella& k = StartAndShow();
  for (const testtext::ControlText& r : testtext::CaptionedControls(Texts())) {
    EXPECT_EQ(std::wstring(r.text), WideCaptionOf(k.Control(r.id))) << "control " << r.id;
  }
  EXPECT_EQ(std::wstring(Texts().memo), WideTextOf(k.Control(idMemo1)));
  const std::vector<TabItem> tabs = TabItemsOf(k.Control(idTabSettings));
  ASSERT_EQ(2u, tabs.size()) << "the page tabs";
  EXPECT_EQ(std::wstring(Texts().tabSnapping), tabs[0].title);
  EXPECT_EQ(std::wstring(Texts().tabMore), tabs[1].title);
  EXPECT_EQ(L"Kuvella 1.2", WideCaptionOf(k.Main()));
  EXPECT_EQ(L"Kuvella", WideCaptionOf(k.App())) << "the taskbar button";

  // The sound box shows a path: data, in the ANSI code page, read either way.
  EXPECT_EQ(DefaultSound(), TextOf(k.Control(idEdtSound)));
  EXPECT_EQ(FromAnsi(DefaultSound()), WideTextOf(k.Control(idEdtSound)));

  // The executable's folder is found in the code page's characters: the default sound and
  // the settings file lie in it. The language key is read, never written, and stays.
  CloseAndWait(k);
  EXPECT_TRUE(FileExists(IniPath())) << IniPath();
  EXPECT_EQ(DefaultSound(), Ini("SoundFile").value_or("<missing>"));
  EXPECT_EQ(Texts().setting, Ini("Language").value_or("<missing>"));
  EXPECT_EQ(0u, ReadWholeFile(IniPath()).find(LanguageIni())) << "the key was rewritten";
}

TEST_P(AnyCodePage, TrayTipReadsKuvellaAndOnABreak) {
  Kuvella& k = Start();
  EXPECT_TRUE(WideTipBecomes(Texts().tipActive)) << WideTip();
  k.TraySend(WM_LBUTTONUP);
  EXPECT_TRUE(WideTipBecomes(Texts().tipPaused)) << WideTip();
  k.TraySend(WM_LBUTTONUP);
  EXPECT_TRUE(WideTipBecomes(Texts().tipActive)) << WideTip();
}

TEST_P(AnyCodePage, LevelBoxErrorJoinsTheTypedTextAndTheMessage) {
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
  EXPECT_EQ(L"'" + word + Texts().notIntegerTail, MessageBoxWideText(box));
  CloseMessageBox(box);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }));
  EXPECT_EQ(word, WideTextOf(level)) << "the bad text stays";
}

TEST_P(AnyCodePage, ANameThatIsNoFileNameJoinsTheTypedTextAndTheMessage) {
  Kuvella& k = StartAndShow();
  ASSERT_TRUE(ClickTab(k, 1));
  const std::wstring word = LocalWord();
  const std::wstring typed = word + L"\\" + word + L".exe";  // typed text: data in the ANSI code page
  SetText(k.Control(idCmbProgram), ToAnsi(typed));
  PostMessageA(k.Control(idBtnAdd), BM_CLICK, 0, 0);

  HWND box = k.FindErrorBox();
  ASSERT_NE(nullptr, box) << "no error box";
  EXPECT_EQ(L"Kuvella", WideCaptionOf(box));
  EXPECT_EQ(L"'" + typed + Texts().namePathTail, MessageBoxWideText(box));
  CloseMessageBox(box);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }));
  EXPECT_TRUE(ListItemsOf(k.Control(idLstLeaveAlone)).empty());

  // A name of the code page's characters is taken, and written in that code page.
  const std::string name = ToAnsi(word + L".exe");
  SetText(k.Control(idCmbProgram), name);
  SendTo(k.Control(idBtnAdd), BM_CLICK);
  EXPECT_EQ(std::vector<std::string>{name}, ListItemsOf(k.Control(idLstLeaveAlone)));
  SendTo(k.Control(idBtnOK), BM_CLICK);
  CloseAndWait(k);
  EXPECT_EQ(std::vector<std::string>{name}, IniSectionLines(IniPath(), "LeaveAlone"));
}

TEST_P(AnyCodePage, UnwritableSettingsFileShowsItsFullPathAndTheMessage) {
  // The language is read at start; then a directory takes the file's place, and writing fails.
  Kuvella& k = Start();
  ASSERT_TRUE(DeleteFileA(IniPath().c_str()));
  ASSERT_TRUE(CreateDirectoryA(IniPath().c_str(), nullptr));
  PostMessageA(k.Main(), WM_CLOSE, 0, 0);
  HWND box = k.FindErrorBox();
  ASSERT_NE(nullptr, box) << "no error box";
  EXPECT_EQ(L"Kuvella", WideCaptionOf(box));
  EXPECT_EQ(FromAnsi(IniPath()) + Texts().writeTail, MessageBoxWideText(box));
  CloseMessageBox(box);
  ASSERT_TRUE(k.WaitExit()) << "still running after the error box";
  EXPECT_EQ(0u, k.ExitCode());
}

// Named so that the code page sessions' filter (AnyCodePage*) takes them.
INSTANTIATE_TEST_SUITE_P(AnyCodePageLanguages, AnyCodePage,
                         ::testing::Values(&kJapaneseTexts, &kEnglishTexts), LanguageName);

// With no Language key, or one Kuvella does not know, the user's UI language decides.
class AnyCodePageAutomatic : public KuvellaLocalFolderTest {};

TEST_F(AnyCodePageAutomatic, TheUserInterfaceLanguageChoosesTheTexts) {
  const LanguageTexts& want = AutomaticTexts();
  for (const char* ini : {"", "[Setting]\r\nLanguage=de\r\n", "[Setting]\r\nLanguage=\r\n"}) {
    SCOPED_TRACE(std::string("settings file: ") + ini);
    if (*ini) WriteIni(ini);
    else DeleteFileA(IniPath().c_str());
    Kuvella& k = StartAndShow();
    EXPECT_EQ(std::wstring(want.chkSound), WideCaptionOf(k.Control(idChkSound))) << want.name;
    EXPECT_EQ(std::wstring(want.memo), WideTextOf(k.Control(idMemo1))) << want.name;
    CloseAndWait(k);
  }
}

TEST_F(AnyCodePageAutomatic, AnUnwritableFolderSpeaksTheAutomaticLanguage) {
  // A directory where the file should be: there is no Language to read, and writing fails.
  ASSERT_TRUE(CreateDirectoryA(IniPath().c_str(), nullptr));
  Kuvella& k = Start();
  PostMessageA(k.Main(), WM_CLOSE, 0, 0);
  HWND box = k.FindErrorBox();
  ASSERT_NE(nullptr, box) << "no error box";
  EXPECT_EQ(L"Kuvella", WideCaptionOf(box));
  EXPECT_EQ(FromAnsi(IniPath()) + AutomaticTexts().writeTail, MessageBoxWideText(box));
  CloseMessageBox(box);
  ASSERT_TRUE(k.WaitExit()) << "still running after the error box";
  EXPECT_EQ(0u, k.ExitCode());
}

}  // namespace
}  // namespace e2e
