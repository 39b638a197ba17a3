// Resizes by a user's hand: xdotool drags of the sizing borders of Wine's notepad, which runs
// Wine's own size loop. The edges the hand moved snap once it lets go; the edges it left stay;
// nothing moves while the button is held; Shift at the release leaves the window as it is.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "TestSupport.h"

namespace e2e {
namespace {

class Resize : public RealHandTest {
 protected:

  // Wine's notepad at `start` as the foreground window, then Kuvella, and notepad left to
  // rest there, so that its resting place is the one a resize is measured from.
  HWND StartWithNotepadAt(const RECT& start) {
    const HWND h = OpenNotepad(start);
    SetForegroundWindow(h);
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == h; }));
    Start();
    EXPECT_TRUE(StaysAt(h, start, Millis{1000})) << "moved at rest: " << Text(RectOf(h));
    return h;
  }

  // The three rectangles of a resize, for the test's output.
  void Report(const char* what, const RECT& before, const RECT& released, const RECT& after) {
    const std::string line = Text(before) + " -> released " + Text(released) + " -> " + Text(after);
    RecordProperty(what, line);
    // On stderr, unbuffered: it reaches the log even from a test that fails later.
    std::fprintf(stderr, "[ resize   ] %s: %s\n", what, line.c_str());
  }
};

// ---- A table of border drags ------------------------------------------------------------------

struct BorderDrag {
  const char* name;
  RECT start;         // notepad's resting place before the drag
  LRESULT hit;        // the border or corner the hand takes
  RECT released;      // where the hand lets go
  RECT after;         // where it ends
  bool other = false; // a window of the test's own at kOther, listed when Kuvella starts
};

void PrintTo(const BorderDrag& c, std::ostream* os) { *os << c.name; }

constexpr RECT kStart{300, 300, 800, 650};
constexpr RECT kOther{1000, 200, 1200, 800};

class ResizeByBorder : public Resize, public ::testing::WithParamInterface<BorderDrag> {};

TEST_P(ResizeByBorder, TheMovedEdgesSnapOnceLetGoAndTheOthersStay) {
  const BorderDrag& c = GetParam();
  std::unique_ptr<TestWindow> other;
  if (c.other) other = std::make_unique<TestWindow>(kOther, "e2e neighbour");
  const HWND h = StartWithNotepadAt(c.start);
  const RECT before = RectOf(h);

  ASSERT_TRUE(DragBorderAndHold(h, c.hit, c.released));
  // Held still for well over two ticks: not at rest while the button is down.
  EXPECT_TRUE(StaysAt(h, c.released, Millis{1000})) << "changed under the held pointer: "
                                                    << Text(RectOf(h));
  const RECT released = RectOf(h);
  ASSERT_TRUE(Xdo("mouseup 1"));
  const bool snapped = c.after == c.released ? StaysAt(h, c.after, Millis{1000})
                                             : WaitForRect(h, c.after, Millis{3000});
  const RECT after = RectOf(h);
  Report(c.name, before, released, after);
  EXPECT_TRUE(snapped) << "expected " << Text(c.after) << ", it is " << Text(after);
  EXPECT_TRUE(StaysAt(h, c.after, Millis{700})) << "changed again: " << Text(RectOf(h));
}

INSTANTIATE_TEST_SUITE_P(
    Drags, ResizeByBorder,
    ::testing::Values(
        BorderDrag{"RightBorderNearTheScreenEdge", kStart, HTRIGHT, {300, 300, 1275, 650},
                   {300, 300, 1281, 650}},
        BorderDrag{"LeftBorderNearTheScreenEdge", kStart, HTLEFT, {5, 300, 800, 650},
                   {0, 300, 800, 650}},
        BorderDrag{"BottomBorderNearTheScreenEdge", kStart, HTBOTTOM, {300, 300, 800, 1019},
                   {300, 300, 800, 1025}},
        BorderDrag{"BottomRightCornerNearTwoLines", kStart, HTBOTTOMRIGHT,
                   {300, 300, 1276, 1018}, {300, 300, 1281, 1025}},
        BorderDrag{"RightBorderNearAnotherWindow", kStart, HTRIGHT, {300, 300, 996, 650},
                   {300, 300, 1001, 650}, true},
        // The right edge rests 4 px from the screen's; the left border goes far from every
        // line, and the right edge, which the hand left, stays.
        BorderDrag{"ResizeFarFromEveryLine", {0, 300, 1276, 650}, HTLEFT,
                   {200, 300, 1276, 650}, {200, 300, 1276, 650}}),
    [](const ::testing::TestParamInfo<BorderDrag>& row) { return std::string(row.param.name); });

// ---- Shift ------------------------------------------------------------------------------------

TEST_F(Resize, ShiftAtTheReleaseLeavesItAndTheNextResizeStartsFromThere) {
  const HWND h = StartWithNotepadAt(kStart);

  ASSERT_TRUE(DragBorderAndHold(h, HTRIGHT, {300, 300, 1275, 650}));
  ASSERT_TRUE(Xdo("keydown shift sleep 0.1 mouseup 1"));
  EXPECT_TRUE(StaysAt(h, {300, 300, 1275, 650}, Millis{1000})) << "snapped with Shift held: "
                                                               << Text(RectOf(h));
  ASSERT_TRUE(Xdo("keyup shift"));
  EXPECT_TRUE(StaysAt(h, {300, 300, 1275, 650}, Millis{700})) << "snapped once Shift was let go";
  Report("ShiftHeld", kStart, {300, 300, 1275, 650}, RectOf(h));

  // Without Shift the bottom border snaps, and the right edge stays where the hand left it.
  const RECT before = RectOf(h);
  ASSERT_TRUE(DragBorderAndHold(h, HTBOTTOM, {300, 300, 1275, 1020}));
  EXPECT_TRUE(StaysAt(h, {300, 300, 1275, 1020}, Millis{1000})) << "changed under the held pointer";
  const RECT released = RectOf(h);
  ASSERT_TRUE(Xdo("mouseup 1"));
  const bool snapped = WaitForRect(h, {300, 300, 1275, 1025}, Millis{3000});
  Report("AfterShift", before, released, RectOf(h));
  EXPECT_TRUE(snapped) << "it is " << Text(RectOf(h));
}

}  // namespace
}  // namespace e2e
