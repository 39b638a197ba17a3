// Windows that touch stay together, by a user's hand: two of Wine's notepads side by side, the
// left one's right border dragged with xdotool and let go near a third window's edge. The
// neighbour's facing edge follows where the left one's edge ends; Shift at the release leaves
// everything; a window gap leaves exactly that many pixels free.
#include <cstdio>
#include <sstream>
#include <string>

#include "TestSupport.h"

namespace e2e {
namespace {

// 1280 x 1024. The left notepad, its neighbour as Kuvella's snap leaves it (overlapping by a
// pixel), and a third window above the neighbour whose left edge lies 65 px right of the pair's
// line: a right border dragged 60 px ends 5 px short of it.
constexpr RECT kLeft{100, 300, 600, 650};
constexpr RECT kNeighbour{599, 300, 1000, 650};
constexpr RECT kThird{665, 100, 900, 300};
constexpr RECT kDragged{100, 300, 660, 650};

class Together : public RealHandTest {
 protected:
  // The neighbour, then the left notepad on top as the foreground window, the third window,
  // and Kuvella, with the left one left to rest where it is.
  void StartWith(const RECT& neighbour) {
    third_ = std::make_unique<TestWindow>(kThird, "e2e third");
    right_ = OpenNotepad(neighbour);
    left_ = OpenNotepad(kLeft);
    SetForegroundWindow(left_);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == left_; }));
    Start();
    ASSERT_TRUE(StaysAt(left_, kLeft, Millis{1000})) << "moved at rest: " << Text(RectOf(left_));
    ASSERT_TRUE(StaysAt(right_, neighbour, Millis{300})) << Text(RectOf(right_));
  }

  struct Rects {
    RECT left, right, third;
  };
  Rects Now() const { return {RectOf(left_), RectOf(right_), third_->Rect()}; }

  // Every window's rectangle before the drag, at the release and after, for the test's output.
  void Report(const char* what, const Rects& before, const Rects& released, const Rects& after) {
    auto line = [](const char* who, const RECT& b, const RECT& r, const RECT& a) {
      return std::string(who) + " " + Text(b) + " -> released " + Text(r) + " -> " + Text(a);
    };
    const std::string all = line("left", before.left, released.left, after.left) + "; " +
                            line("neighbour", before.right, released.right, after.right) + "; " +
                            line("third", before.third, released.third, after.third);
    RecordProperty(what, all);
    std::fprintf(stderr, "[ together ] %s: %s\n", what, all.c_str());
  }

  // Drags the left notepad's right border to `to` and holds it there: nothing moves under the
  // held pointer. Returns the rectangles at that moment.
  Rects DragAndHold(const RECT& to) {
    const Rects before = Now();
    EXPECT_TRUE(DragBorderAndHold(left_, HTRIGHT, to));
    EXPECT_TRUE(StaysAt(right_, before.right, Millis{700})) << "followed under the held pointer";
    EXPECT_TRUE(StaysAt(left_, to, Millis{300})) << Text(RectOf(left_));
    return Now();
  }

  HWND left_ = nullptr, right_ = nullptr;
  std::unique_ptr<TestWindow> third_;
};

TEST_F(Together, TheNeighboursLeftEdgeFollowsWhereTheLeftOnesRightEdgeEnds) {
  StartWith(kNeighbour);
  const Rects before = Now();
  const Rects released = DragAndHold(kDragged);
  ASSERT_TRUE(Xdo("mouseup 1"));
  // The right edge snaps one past the third window's left edge; the neighbour's left edge
  // lands on that line, overlapping by the pixel it did; its right edge stays.
  const RECT left{100, 300, 666, 650}, right{665, 300, 1000, 650};
  const bool snapped = WaitForRect(left_, left, Millis{3000});
  const bool followed = WaitForRect(right_, right, Millis{3000});
  PumpFor(Millis{500});
  const Rects after = Now();
  Report("Follows", before, released, after);
  EXPECT_TRUE(snapped) << Text(after.left);
  EXPECT_TRUE(followed) << Text(after.right);
  EXPECT_EQ(after.right.left, after.left.right - 1);
  EXPECT_EQ(after.right.right, kNeighbour.right);
  EXPECT_EQ(after.third, kThird);
  EXPECT_TRUE(StaysAt(right_, right, Millis{700})) << "moved again: " << Text(RectOf(right_));
  EXPECT_TRUE(StaysAt(left_, left, Millis{300})) << "moved again: " << Text(RectOf(left_));
}

TEST_F(Together, ShiftAtTheReleaseCarriesNothingAndTheNextDragCarriesTheNeighbour) {
  StartWith(kNeighbour);
  Rects before = Now();
  Rects released = DragAndHold(kDragged);
  ASSERT_TRUE(Xdo("keydown shift sleep 0.1 mouseup 1"));
  EXPECT_TRUE(StaysAt(left_, kDragged, Millis{1000})) << "snapped with Shift held";
  EXPECT_TRUE(StaysAt(right_, kNeighbour, Millis{300})) << "followed with Shift held";
  ASSERT_TRUE(Xdo("keyup shift"));
  EXPECT_TRUE(StaysAt(right_, kNeighbour, Millis{700})) << "followed once Shift was let go";
  Report("ShiftHeld", before, released, Now());
  EXPECT_EQ(Now().third, kThird);

  // Back to the pair's line with Shift held again, then the same drag without Shift.
  ASSERT_TRUE(DragBorderAndHold(left_, HTRIGHT, kLeft));
  ASSERT_TRUE(Xdo("keydown shift sleep 0.1 mouseup 1"));
  EXPECT_TRUE(StaysAt(left_, kLeft, Millis{700}));
  ASSERT_TRUE(Xdo("keyup shift"));
  EXPECT_TRUE(StaysAt(right_, kNeighbour, Millis{300}));

  before = Now();
  released = DragAndHold(kDragged);
  ASSERT_TRUE(Xdo("mouseup 1"));
  const bool followed = WaitForRect(right_, {665, 300, 1000, 650}, Millis{3000});
  PumpFor(Millis{300});
  const Rects after = Now();
  Report("AfterShift", before, released, after);
  EXPECT_TRUE(followed) << Text(after.right);
  EXPECT_EQ(after.left, (RECT{100, 300, 666, 650}));
  EXPECT_EQ(after.third, kThird);
}

class TogetherWithAGap : public Together {};

TEST_F(TogetherWithAGap, TheDropLeavesExactlySixPixelsFreeAndTheNeighbourKeepsItsGap) {
  WriteIni("[Setting]\r\nWindowGap=6\r\n");
  const RECT neighbour{606, 300, 1000, 650};  // 6 px free, as a snap with the gap leaves it
  StartWith(neighbour);
  const Rects before = Now();
  const Rects released = DragAndHold(kDragged);
  ASSERT_TRUE(Xdo("mouseup 1"));
  const RECT left{100, 300, 659, 650}, right{665, 300, 1000, 650};
  const bool snapped = WaitForRect(left_, left, Millis{3000});
  const bool followed = WaitForRect(right_, right, Millis{3000});
  PumpFor(Millis{500});
  const Rects after = Now();
  Report("WindowGap6", before, released, after);
  EXPECT_TRUE(snapped) << Text(after.left);
  EXPECT_TRUE(followed) << Text(after.right);
  EXPECT_EQ(after.third.left - after.left.right, 6) << "free before the third window";
  EXPECT_EQ(after.right.left - after.left.right, 6) << "free before the neighbour";
  EXPECT_EQ(after.right.right, neighbour.right);
  EXPECT_EQ(after.third, kThird);
}

}  // namespace
}  // namespace e2e
