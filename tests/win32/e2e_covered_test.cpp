// What is snapped to, through a user's hand: xdotool drags of Wine's notepad beside windows of
// this test that lie at known places and in a known Z order. An edge hidden behind another
// window is no line, nor is the edge of an overlay that never takes activation, and the level
// follows the display's scale.
#include <cstdio>
#include <sstream>
#include <string>

#include "TestSupport.h"

namespace e2e {
namespace {

int SystemDpi() {
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return dpi;
}

class Covered : public RealHandTest {
 protected:
  // Wine's notepad, 500 x 350 at (300, 300) on top of the test's windows, then Kuvella.
  HWND StartWithNotepad() {
    const HWND h = OpenNotepad(MakeRect(300, 300, 800, 650));
    Start();
    return h;
  }

  // Drags notepad so that its top-left lands at (left, top), lets go, and checks that it ends
  // at `after`: where it was dropped, or where it snapped.
  ::testing::AssertionResult Drop(const char* what, HWND h, int left, int top, const RECT& after) {
    const RECT before = RectOf(h);
    ::testing::AssertionResult held = DragAndHold(h, left, top);
    if (!held) return held;
    const RECT released = RectOf(h);
    if (!Xdo("mouseup 1")) return ::testing::AssertionFailure() << "xdotool did not finish";
    const bool stays = released == after;
    const bool ok = stays ? StaysAt(h, after) : WaitForRect(h, after, Millis{3000});
    Report(what, before, released, RectOf(h));
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": dropped at " << Text(released)
                                         << ", expected " << Text(after) << ", but it is at "
                                         << Text(RectOf(h));
  }

  // The three rectangles of a drop, for the test's output.
  void Report(const char* what, const RECT& before, const RECT& released, const RECT& after) {
    const std::string line = Text(before) + " -> released " + Text(released) + " -> " + Text(after);
    RecordProperty(what, line);
    // On stderr, unbuffered: it reaches the log even from a test that fails later.
    std::fprintf(stderr, "[ drop     ] %s: %s\n", what, line.c_str());
  }
};

TEST_F(Covered, ADropNearAnEdgeCoveredWholeStaysWhereTheHandLeftIt) {
  TestWindow behind(MakeRect(700, 100, 1000, 500), "behind");
  TestWindow over(MakeRect(650, 50, 1100, 600), "over");  // made later: on top of it
  const HWND h = StartWithNotepad();
  // Notepad's right edge 5 px left of the hidden window's left edge, inside the one over it.
  EXPECT_TRUE(Drop("beside an edge covered whole", h, 195, 200, MakeRect(195, 200, 695, 550)));
}

TEST_F(Covered, NearAPartlyCoveredEdgeADropSnapsAlongItsUncoveredStretchAndStaysAlongTheRest) {
  TestWindow behind(MakeRect(700, 100, 1000, 700), "behind");
  TestWindow over(MakeRect(650, 50, 1100, 500), "over");  // covers its left edge down to 500
  const HWND h = StartWithNotepad();
  EXPECT_TRUE(Drop("beside the covered stretch", h, 195, 120, MakeRect(195, 120, 695, 470)));
  EXPECT_TRUE(Drop("beside the uncovered stretch", h, 195, 560, MakeRect(201, 560, 701, 910)))
      << "the right edge should end one past the uncovered stretch's line";
}

TEST_F(Covered, ADropNearAnOverlayThatTakesNoActivationStaysAndTheWindowBeneathStillOffersItsEdge) {
  TestWindow beneath(MakeRect(700, 100, 1000, 600), "beneath");
  TestWindow overlay(MakeRect(650, 50, 1100, 700), "overlay", WS_POPUP,
                     WS_EX_NOACTIVATE | WS_EX_TOPMOST);
  const HWND h = StartWithNotepad();
  EXPECT_TRUE(Drop("beside the overlay's edge", h, 145, 200, MakeRect(145, 200, 645, 550)));
  EXPECT_TRUE(
      Drop("beside the edge beneath the overlay", h, 195, 200, MakeRect(201, 200, 701, 550)))
      << "the overlay hides an edge the user still sees through it";
}

// Runs in a session of 144 DPI (tools/test makes one); skipped elsewhere.
class LevelAtHighDpi : public Covered {};

TEST_F(LevelAtHighDpi, ADrop11PxFromTheScreensEdgeSnapsAndOne13PxAwayDoesNot) {
  if (SystemDpi() != 144) GTEST_SKIP() << "this session runs at " << SystemDpi() << " DPI";
  const HWND h = StartWithNotepad();
  // The level of 8 reaches 12 px at 144 DPI.
  EXPECT_TRUE(Drop("13 px from the left edge at 144 DPI", h, 13, 200, MakeRect(13, 200, 513, 550)));
  EXPECT_TRUE(Drop("11 px from the left edge at 144 DPI", h, 11, 300, MakeRect(0, 300, 500, 650)));
}

}  // namespace
}  // namespace e2e
