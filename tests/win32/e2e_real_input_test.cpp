// Kuvella as a user's hand reaches it: clicks on the heart in Wine's own notification area,
// pointer drags of the captions of Wine's own programs, a double click that maximises, Shift
// held at the drop, a click outside the open menu. These paths differ from messages posted to
// Kuvella's window: callbacks arrive as sent notifications inside other calls, the button is
// still held while the window pauses, a maximised window reaches past the screen.
#include <memory>
#include <string>

#include "TestSupport.h"

namespace e2e {
namespace {

class RealInput : public RealHandTest {
 protected:
  // Wine's notepad, 500 x 350 at (300, 300), and then Kuvella.
  HWND StartWithNotepad() {
    const HWND h = OpenNotepad(MakeRect(300, 300, 800, 650));
    Start();
    return h;
  }
};

// ---- The heart in Wine's tray ----------------------------------------------------------------

struct DoubleClick {
  const char* name;
  void (*click)(HWND icon);
};

void PrintTo(const DoubleClick& c, std::ostream* os) { *os << c.name; }

class TrayHeart : public RealInput, public ::testing::WithParamInterface<DoubleClick> {};

TEST_P(TrayHeart, ASingleClickPausesAndResumesAndADoubleClickEndsWhereItBegan) {
  TestWindow probe(MakeRect(300, 300, 700, 600));
  Kuvella& k = Start();
  HWND icon = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (icon = NewIconWindow(iconsBefore_)) != nullptr; }));
  (void)k;
  const std::string click = "mousemove " + At(CentreOf(icon)) + " sleep 0.1 click 1";
  auto tip = [&] { return NewIconTip(iconsBefore_).value_or("<no icon>"); };

  ASSERT_TRUE(Xdo(click));
  EXPECT_TRUE(WaitUntil([&] { return tip() == kTipPaused; })) << tip();
  EXPECT_TRUE(StaysPut(probe, MakeRect(5, 300, 405, 600))) << "snapped while paused";

  ASSERT_TRUE(Xdo(click));
  EXPECT_TRUE(WaitUntil([&] { return tip() == kTipActive; })) << tip();
  // The click made the tray the foreground window: the probe is judged once it is active again.
  EXPECT_TRUE(SnapsTo(probe, MakeRect(5, 300, 405, 600), MakeRect(0, 300, 400, 600)))
      << "not resumed";

  GetParam().click(icon);
  PumpFor(Millis{300});  // the tray and Kuvella take the clicks in turn
  EXPECT_TRUE(HoldsFor([&] { return tip() == kTipActive; }, Millis{500})) << tip();
  EXPECT_TRUE(SnapsTo(probe, MakeRect(6, 400, 406, 700), MakeRect(0, 400, 400, 700)))
      << "the heart is whole but snapping stopped";

  // And from paused, a double click ends paused.
  ASSERT_TRUE(Xdo(click));
  ASSERT_TRUE(WaitUntil([&] { return tip() == kTipPaused; })) << tip();
  GetParam().click(icon);
  PumpFor(Millis{300});
  EXPECT_TRUE(HoldsFor([&] { return tip() == kTipPaused; }, Millis{500})) << tip();
  EXPECT_TRUE(StaysPut(probe, MakeRect(7, 200, 407, 500))) << "snapping while the heart is broken";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TrayHeart,
    ::testing::Values(
        DoubleClick{"ThePointer",
                    [](HWND icon) {
                      ASSERT_TRUE(Xdo("mousemove " + At(CentreOf(icon)) +
                                      " sleep 0.1 click --repeat 2 --delay 80 1"));
                    }},
        // What the X11 driver makes of a double click, posted to the icon window at once.
        DoubleClick{"MessagesToTheIconWindow",
                    [](HWND icon) {
                      for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
                        PostMessageA(icon, m, MK_LBUTTON, MAKELPARAM(8, 8));
                      }
                    }}),
    [](const ::testing::TestParamInfo<DoubleClick>& row) { return std::string(row.param.name); });

// ---- Pointer drags of a real program's window ------------------------------------------------

TEST_F(RealInput, ADraggedWindowSnapsOnlyOnceLetGoAndShiftDropsItWhereItIs) {
  const HWND h = StartWithNotepad();

  // Held 5 px from the left edge for well over two ticks: not at rest while held.
  ASSERT_TRUE(DragAndHold(h, 5, 320));
  EXPECT_TRUE(StaysAt(h, MakeRect(5, 320, 505, 670), Millis{1000})) << "moved under the held pointer";
  ASSERT_TRUE(Xdo("mouseup 1"));
  EXPECT_TRUE(WaitForRect(h, MakeRect(0, 320, 500, 670), Millis{2000})) << "no snap after the release";

  // Now that the adjuster looks every few milliseconds: a pause mid-drag near the bottom edge.
  ASSERT_TRUE(DragAndHold(h, 200, 1024 - 350 + 3));
  EXPECT_TRUE(StaysAt(h, MakeRect(200, 677, 700, 1027), Millis{1000})) << "yanked mid-drag";
  ASSERT_TRUE(Xdo("mouseup 1"));
  EXPECT_TRUE(WaitForRect(h, MakeRect(200, 675, 700, 1025), Millis{1000}))
      << "the bottom edge should end one past the screen's";

  // Shift held while it comes to rest: it stays where it was dropped, also once Shift is up.
  ASSERT_TRUE(Xdo("keydown shift"));
  ASSERT_TRUE(DragAndHold(h, 4, 200));
  ASSERT_TRUE(Xdo("mouseup 1"));
  EXPECT_TRUE(StaysAt(h, MakeRect(4, 200, 504, 550), Millis{700})) << "snapped with Shift held";
  ASSERT_TRUE(Xdo("keyup shift"));
  EXPECT_TRUE(StaysAt(h, MakeRect(4, 200, 504, 550))) << "snapped once Shift was let go";
}

TEST_F(RealInput, AWindowMaximisedByACaptionDoubleClickIsNeverMovedAndSnapsOnceRestored) {
  const HWND h = StartWithNotepad();

  std::optional<POINT> caption = CaptionPoint(h);
  ASSERT_TRUE(caption);
  ASSERT_TRUE(Xdo("mousemove " + At(*caption) + " sleep 0.1 click --repeat 2 --delay 80 1"));
  ASSERT_TRUE(WaitUntil([&] { return IsZoomed(h) != 0; })) << "the double click did not maximise";
  const RECT maximised = RectOf(h);
  EXPECT_TRUE(StaysAt(h, maximised)) << "a maximised window was moved";
  EXPECT_TRUE(IsZoomed(h));

  caption = CaptionPoint(h);
  ASSERT_TRUE(caption);
  ASSERT_TRUE(Xdo("mousemove " + At(*caption) + " sleep 0.1 click --repeat 2 --delay 80 1"));
  ASSERT_TRUE(WaitUntil([&] { return !IsZoomed(h); })) << "the double click did not restore";
  ASSERT_TRUE(DragAndHold(h, 1280 - 500 - 6, 100));
  ASSERT_TRUE(Xdo("mouseup 1"));
  EXPECT_TRUE(WaitForRect(h, MakeRect(1280 - 500 + 1, 100, 1281, 450), Millis{2000}));
}

// ---- The menu and the close ------------------------------------------------------------------

TEST_F(RealInput, TheMenuOpensAsTheForegroundAndAClickOutsideClosesIt) {
  TestWindow elsewhere(MakeRect(600, 600, 900, 800), "elsewhere");
  Kuvella& k = Start();
  HWND icon = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (icon = NewIconWindow(iconsBefore_)) != nullptr; }));
  const std::string rightClick = "mousemove " + At(CentreOf(icon)) + " sleep 0.1 click 3";

  elsewhere.Activate();
  ASSERT_TRUE(Xdo(rightClick));
  HWND menu = k.FindMenu();
  ASSERT_NE(nullptr, menu) << "no menu on a right click";
  // Windows closes a notification-icon menu on a click outside only when its program owns
  // the foreground; Wine closes it either way, so the foreground is checked too.
  EXPECT_EQ(k.pid(), ProcessOf(GetForegroundWindow())) << "the menu opened in the background";
  ASSERT_TRUE(Xdo("mousemove 750 700 sleep 0.1 click 1"));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); })) << "the menu stayed open";
  SendTo(k.Main(), WM_NULL);
  EXPECT_TRUE(k.Running());

  // The keys work on a menu opened by hand as on any other: Escape closes it, X exits. This
  // test program's window was in front, so the menu also holds the entry that leaves it alone,
  // between Settings and About, with a key of its own (L).
  ASSERT_TRUE(Xdo(rightClick));
  menu = k.FindMenu();
  ASSERT_NE(nullptr, menu);
  PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); })) << "Escape left the menu open";
  ASSERT_TRUE(Xdo(rightClick));
  menu = k.FindMenu();
  ASSERT_NE(nullptr, menu);
  PostMessageA(menu, WM_KEYDOWN, 'X', 0);
  EXPECT_TRUE(k.WaitExit()) << "the exit entry's key did not end the program";
}

class UnwritableAtClose : public RealInput {};

TEST_F(UnwritableAtClose, NoWindowSnapsWhileTheErrorBoxIsUp) {
  ASSERT_TRUE(CreateDirectoryA(IniPath().c_str(), nullptr));
  TestWindow probe(MakeRect(300, 300, 700, 600));
  Kuvella& k = Start();
  ASSERT_TRUE(SnapsTo(probe, MakeRect(5, 300, 405, 600), MakeRect(0, 300, 400, 600)));

  PostMessageA(k.Main(), WM_CLOSE, 0, 0);
  HWND box = k.FindErrorBox();
  ASSERT_NE(nullptr, box) << "no error box";
  EXPECT_TRUE(StaysPut(probe, MakeRect(6, 200, 406, 500))) << "snapped while the program was ending";
  // Explorer restarting now brings no icon back.
  const int icons = TrayIconCount();
  PostMessageA(k.Main(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  SendTo(k.Main(), WM_NULL);
  EXPECT_TRUE(HoldsFor([&] { return TrayIconCount() == icons; }, Millis{500})) << "the icon came back";
  CloseMessageBox(box);
  EXPECT_TRUE(k.WaitExit());
}

}  // namespace
}  // namespace e2e
