// A close request ends Kuvella whatever is open at that moment: the tray menu (opened by a
// real click on the heart or by the callback), the close's own error box, or the end of the
// session. A close that left the process running with its icon gone would leave a program
// nobody can reach.
#include <string>

#include "TestSupport.h"

namespace e2e {
namespace {

// "Within a moment": how long a close may take to end the process.
constexpr Millis kEnds{3000};

class CloseWhileOpen : public KuvellaTest {
 public:  // the openers are named in a table below
  void TearDown() override {
    ReleaseTheHand();
    KuvellaTest::TearDown();
  }

  int IconsWithOurs() const { return static_cast<int>(iconsBefore_.size()) + 1; }

  // The menu, opened by a right click of the pointer on the heart in Wine's tray.
  HWND OpenMenuByHand(const Kuvella& k) {
    HWND icon = nullptr;
    if (!WaitUntil([&] { return (icon = NewIconWindow(iconsBefore_)) != nullptr; })) return nullptr;
    if (!Xdo("mousemove " + At(CentreOf(icon)) + " sleep 0.1 click 3")) return nullptr;
    return k.FindMenu();
  }

  // The menu, opened by the callback message as the shell sends it.
  HWND OpenMenuByCallback(const Kuvella& k) {
    if (!WaitUntil([&] { return TrayIconCount() == IconsWithOurs(); })) return nullptr;
    k.TrayPost(WM_RBUTTONUP);
    return k.FindMenu();
  }

  // A close whose settings file cannot be written: the box it shows.
  static HWND CloseIntoErrorBox(const Kuvella& k) {
    PostMessageA(k.Main(), WM_CLOSE, 0, 0);
    return k.FindErrorBox();
  }

  // What every close must leave: the menu gone, the icon gone, the process ended with 0.
  void ExpectEnded(const Kuvella& k, HWND menu) {
    EXPECT_TRUE(k.WaitExit(kEnds)) << "the process is still running after the close";
    if (!k.Running()) {
      EXPECT_EQ(0u, k.ExitCode());
    }
    EXPECT_FALSE(IsWindow(menu) && IsWindowVisible(menu)) << "the menu stayed open";
    EXPECT_TRUE(WaitUntil([&] { return TrayIconCount() == IconsWithOurs() - 1; }))
        << "the icon was left behind";
  }

  void ExpectSettingsWritten() const {
    EXPECT_EQ("8", Ini("MagneticLevel").value_or("<missing>"));
    EXPECT_EQ(DefaultSound(), Ini("SoundFile").value_or("<missing>"));
    EXPECT_EQ("1", Ini("SoundEnable").value_or("<missing>"));
  }
};

struct MenuOpener {
  const char* name;
  HWND (CloseWhileOpen::*open)(const Kuvella&);
};

class CloseWhileTheMenuIsOpen : public CloseWhileOpen,
                                public ::testing::WithParamInterface<MenuOpener> {};

TEST_P(CloseWhileTheMenuIsOpen, EndsTheMenuAndTheProgram) {
  Kuvella& k = Start();
  HWND menu = (this->*GetParam().open)(k);
  ASSERT_NE(nullptr, menu) << "no menu";

  PostMessageA(k.Main(), WM_CLOSE, 0, 0);
  ExpectEnded(k, menu);
  ExpectSettingsWritten();
}

INSTANTIATE_TEST_SUITE_P(
    OpenedBy, CloseWhileTheMenuIsOpen,
    ::testing::Values(MenuOpener{"ARealRightClickOnTheHeart", &CloseWhileOpen::OpenMenuByHand},
                      MenuOpener{"TheCallbackMessage", &CloseWhileOpen::OpenMenuByCallback}),
    [](const ::testing::TestParamInfo<MenuOpener>& row) { return std::string(row.param.name); });

TEST_F(CloseWhileOpen, ASecondCloseWhileTheFirstClosesErrorBoxIsUp) {
  ASSERT_TRUE(CreateDirectoryA(IniPath().c_str(), nullptr));  // the settings cannot be written
  Kuvella& k = Start();
  HWND menu = OpenMenuByCallback(k);
  ASSERT_NE(nullptr, menu) << "no menu";

  HWND box = CloseIntoErrorBox(k);
  ASSERT_NE(nullptr, box) << "the unwritable settings file was not reported";
  EXPECT_NE(std::string::npos, MessageBoxText(box).find("kuvella.ini")) << MessageBoxText(box);
  PostMessageA(k.Main(), WM_CLOSE, 0, 0);
  ExpectEnded(k, menu);
}

TEST_F(CloseWhileOpen, TrayClicksDuringTheCloseOpenNothingAndStartNothing) {
  ASSERT_TRUE(CreateDirectoryA(IniPath().c_str(), nullptr));
  TestWindow probe(MakeRect(300, 300, 700, 600));
  Kuvella& k = Start();
  HWND box = CloseIntoErrorBox(k);
  ASSERT_NE(nullptr, box) << "no error box";

  // Clicks that reach the program inside its error box: a pause and a resume, then the menu.
  k.TrayPost(WM_LBUTTONUP);
  k.TrayPost(WM_LBUTTONUP);
  EXPECT_TRUE(StaysPut(probe, MakeRect(6, 200, 406, 500))) << "the timers started again";
  k.TrayPost(WM_RBUTTONUP);
  EXPECT_EQ(nullptr, k.FindMenu(Millis{500})) << "a menu opened on a program that is ending";
  CloseMessageBox(box);
  EXPECT_TRUE(k.WaitExit(kEnds)) << "the process is still running after the close";
}

TEST_F(CloseWhileOpen, TheEndOfTheSessionWhileTheMenuIsOpen) {
  Kuvella& k = Start();
  HWND menu = OpenMenuByHand(k);
  ASSERT_NE(nullptr, menu) << "no menu on a right click";

  // As Windows asks: each message sent, with a bound, so that a program holding up the
  // log-off shows as a timeout here.
  DWORD_PTR answer = 0;
  ASSERT_NE(0, SendMessageTimeoutA(k.Main(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                   SMTO_ABORTIFHUNG, kEnds.count(), &answer))
      << "the query was not answered in time";
  EXPECT_NE(0u, answer) << "the program refused to let the session end";
  ASSERT_NE(0, SendMessageTimeoutA(k.Main(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF,
                                   SMTO_ABORTIFHUNG, kEnds.count(), &answer))
      << "the end of the session was held up";
  EXPECT_EQ(nullptr, k.FindErrorBox(Millis{300})) << "a box held up the end of the session";
  ExpectEnded(k, menu);
  ExpectSettingsWritten();
}

}  // namespace
}  // namespace e2e
