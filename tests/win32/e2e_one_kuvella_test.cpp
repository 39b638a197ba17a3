// One Kuvella at a time: a second start shows the running one's settings window and ends,
// whatever folder it was started from; a Kuvella that is closing or was killed never keeps a
// new one from starting.
#include "TestSupport.h"

namespace e2e {
namespace {

// A second start ends this soon, by the user's clock.
constexpr Millis kSecondStartEnds{3000};

class OneKuvella : public KuvellaTest {
 protected:
  // kuvella.exe copied into a folder of its own inside the test's folder.
  std::string CopyElsewhere(const std::string& name) {
    const std::string folder = Folder() + "\\" + name;
    EXPECT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << GetLastError();
    const std::string exe = folder + "\\kuvella.exe";
    EXPECT_TRUE(CopyFileA(Exe().c_str(), exe.c_str(), FALSE)) << GetLastError();
    return exe;
  }

  // Starts exe again and checks that it ends at once with code 0, the running one showing
  // its settings window, and the tray still holding the one heart it held.
  void StartAgainHandsOver(const std::string& exe, Kuvella& running) {
    const int icons = TrayIconCount();
    const std::optional<DWORD> code = RunToExit(exe, kSecondStartEnds);
    ASSERT_TRUE(code.has_value()) << "the second start was still running after 3 s";
    EXPECT_EQ(0u, *code);
    EXPECT_TRUE(WaitUntil([&] { return running.SettingsShown(); }))
        << "the running one did not show its settings window";
    EXPECT_TRUE(IsWindowVisible(running.App())) << "no taskbar button with the settings";
    EXPECT_TRUE(HoldsFor([&] { return TrayIconCount() == icons; })) << "a second heart";
    EXPECT_TRUE(running.Running());
  }
};

TEST_F(OneKuvella, ASecondStartShowsTheRunningOnesSettingsAndEnds) {
  Kuvella& first = Start();
  ASSERT_TRUE(WaitUntil([&] { return TrayIconCount() == static_cast<int>(iconsBefore_.size()) + 1; }));
  ASSERT_FALSE(first.SettingsShown());

  StartAgainHandsOver(Exe(), first);
  EXPECT_FALSE(FileExists(IniPath())) << "the second start wrote the settings file";
  // The window shown is the one the menu shows: it works as usual.
  SendTo(first.Control(idBtnCancel), BM_CLICK);
  EXPECT_TRUE(WaitUntil([&] { return !first.SettingsShown(); }));
}

TEST_F(OneKuvella, ASecondStartWhileTheSettingsWindowIsOpenKeepsItAndItsEdits) {
  Kuvella& first = StartAndShow();
  const std::string sound = "D:\\elsewhere\\ding.wav";
  SetText(first.Control(idEdtSound), sound);  // not applied yet

  StartAgainHandsOver(Exe(), first);
  EXPECT_EQ(sound, TextOf(first.Control(idEdtSound))) << "the controls were refilled";
}

TEST_F(OneKuvella, ASecondStartFromAnotherFolderHandsOverAndWritesNothingThere) {
  const std::string other = CopyElsewhere("other");
  Kuvella& first = Start();

  StartAgainHandsOver(other, first);
  EXPECT_FALSE(FileExists(Folder() + "\\other\\kuvella.ini")) << "the second start wrote a settings file";
  EXPECT_FALSE(FileExists(IniPath()));
}

TEST_F(OneKuvella, AfterTheRunningOneWasKilledANewStartRuns) {
  Kuvella& first = Start();
  first.Kill();
  ASSERT_FALSE(first.Running());

  Kuvella& fresh = Start();  // fails when no main window comes
  EXPECT_TRUE(WaitUntil([&] { return NewIconTip(iconsBefore_) == std::optional<std::string>(kTipActive); }))
      << "the fresh start shows no heart";
  EXPECT_FALSE(fresh.SettingsShown());
  // And it is the one a further start hands over to.
  StartAgainHandsOver(Exe(), fresh);
}

TEST_F(OneKuvella, WhileTheRunningOneIsClosingANewStartRuns) {
  // Its close stops at the error box: the settings file cannot be written (a folder of the
  // same name stands in its way).
  ASSERT_TRUE(CreateDirectoryA(IniPath().c_str(), nullptr));
  Kuvella& closing = Start();
  PostMessageA(closing.Main(), WM_CLOSE, 0, 0);
  HWND box = closing.FindErrorBox();
  ASSERT_NE(nullptr, box) << "no error box";

  const std::string other = CopyElsewhere("other");
  Kuvella& fresh = Start(other);
  EXPECT_TRUE(WaitUntil([&] { return NewIconTip(iconsBefore_) == std::optional<std::string>(kTipActive); }))
      << "the new start shows no heart";
  EXPECT_TRUE(closing.Running()) << "the closing one did not wait for its box";

  CloseMessageBox(box);
  ASSERT_TRUE(closing.WaitExit());
  EXPECT_TRUE(fresh.Running());
  // The new one is the running one now.
  StartAgainHandsOver(Exe(), fresh);
}

}  // namespace
}  // namespace e2e
