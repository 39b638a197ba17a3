// Resized windows on the fake desktop: the edges the user moved snap, the edges the user left
// stay, and a window that refuses a size is asked once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "FakeDesktop.h"
#include "SnapCycle.h"
#include "SnapRig.h"
#include "WinList.h"

namespace kuvella {

namespace {

// With the sound on and its file there: a snap plays once.
struct Rig : SnapRig {
  // Every row compares the sounds played with the moves made, so the sound has to be on for a snap
  // to show in both counts.
  Rig() { soundOn(); }
};

// --- A table of resizes, 800 x 600, level 8 ------------------------------------------------

struct ResizeCase {
  const char* name;
  Rect rested;   // judged there first, and left there by the rule
  Rect resized;  // where the user's hand leaves it
  Rect after;    // where it ends
  // Other windows added to the fake desktop before ours; rows that leave it empty have only the
  // screen's edges as lines.
  std::vector<Rect> listed{};
  // Extra display rectangles handed to addDisplay, whose edges become further lines.
  std::vector<Rect> displays{};
  // Copied into the rig before any tick; the rows that set it false show what happens with
  // snapping of resizes switched off.
  bool snapResize = true;
};

// Prints only the row's name, so a failing row is reported by its name rather than by its fields.
std::ostream& operator<<(std::ostream& os, const ResizeCase& c) { return os << c.name; }

// At 800 x 600 each edge lies 100 px or more from the screen's edges (left 200, top 100, right 300
// short, bottom 200 short), far beyond level 8, so the first judgement leaves it put.
constexpr Rect kFar{200, 100, 500, 400};

// Level 8 is inclusive: a right border at 792 is 8 px short of 800 and goes to 801, one past the
// edge, while 791 is 9 px short and stays. Only the edges the hand moved are judged, so the left
// border at 200 stays in every right-border row.
const ResizeCase kResizeCases[] = {
    {"right border 5 px short of the screen edge ends one past it", kFar, {200, 100, 795, 400},
     {200, 100, 801, 400}},
    {"right border flush with the screen edge ends one past it", kFar, {200, 100, 800, 400},
     {200, 100, 801, 400}},
    {"right border already one past the screen edge stays", kFar, {200, 100, 801, 400},
     {200, 100, 801, 400}},
    {"right border 3 px beyond the screen edge comes back to one past it", kFar,
     {200, 100, 803, 400}, {200, 100, 801, 400}},
    {"right border at the level from the edge snaps", kFar, {200, 100, 792, 400},
     {200, 100, 801, 400}},
    {"right border one past the level from the edge stays", kFar, {200, 100, 791, 400},
     {200, 100, 791, 400}},
    {"left border 5 px from the screen edge lands on it and the right edge stays", kFar,
     {5, 100, 500, 400}, {0, 100, 500, 400}},
    {"left border 5 px beyond the screen edge lands on it", kFar, {-5, 100, 500, 400},
     {0, 100, 500, 400}},
    {"top border 4 px below the screen edge lands on it", kFar, {200, 4, 500, 400},
     {200, 0, 500, 400}},
    {"bottom border 5 px short of the screen edge ends one past it", kFar, {200, 100, 500, 595},
     {200, 100, 500, 601}},
    {"bottom right corner near two screen edges snaps both", kFar, {200, 100, 796, 597},
     {200, 100, 801, 601}},
    {"top left corner near two screen edges snaps both", kFar, {3, 6, 500, 400},
     {0, 0, 500, 400}},
    {"bottom right corner with only the right edge in range snaps the right edge alone", kFar,
     {200, 100, 796, 550}, {200, 100, 801, 550}},
    {"a left border left far from every line stays although the right edge lies near one",
     {0, 100, 796, 400}, {200, 100, 796, 400}, {200, 100, 796, 400}},
    {"a right border left far from every line stays although the left edge lies near one",
     {0, 100, 500, 400}, {0, 100, 650, 400}, {0, 100, 650, 400}},
    {"right border 4 px short of another window's left edge ends one past it", kFar,
     {200, 100, 596, 400}, {200, 100, 601, 400}, {{600, 50, 750, 450}}},
    {"left border 3 px from another window's right edge lands on it", kFar, {153, 100, 500, 400},
     {150, 100, 500, 400}, {{20, 50, 150, 450}}},
    {"bottom border 2 px past another window's top ends one past it", kFar,
     {200, 100, 500, 452}, {200, 100, 500, 451}, {{100, 450, 700, 590}}},
    {"bottom border near another window's bottom lines up one past it", kFar,
     {200, 100, 500, 505}, {200, 100, 500, 501}, {{450, 300, 700, 500}}},
    {"a window beside a short one sees none of its side lines", kFar, {200, 100, 595, 400},
     {200, 100, 595, 400}, {{600, 200, 750, 300}}},
    {"the screen edge beats a window edge at the same distance", kFar, {5, 100, 500, 400},
     {0, 100, 500, 400}, {{10, 50, 150, 450}}},
    {"right border near a second display's right edge ends one past it",
     {900, 100, 1200, 400}, {900, 100, 1395, 400}, {900, 100, 1401, 400}, {},
     {{800, 0, 1400, 500}}},
    {"all four edges changed: the window moves whole by the per-axis rule", kFar,
     {5, 5, 395, 295}, {0, 0, 390, 290}},
    {"a bottom right corner far from every line stays", kFar, {200, 100, 650, 450},
     {200, 100, 650, 450}},
    {"switched off a right border resize is not judged", kFar, {200, 100, 795, 400},
     {200, 100, 795, 400}, {}, {}, false},
    {"switched off a left border resize moves the whole window", kFar, {5, 100, 500, 400},
     {0, 100, 495, 400}, {}, {}, false},
    {"switched off a bottom right corner resize is not judged", kFar, {200, 100, 796, 597},
     {200, 100, 796, 597}, {}, {}, false},
};

class SnapResize : public ::testing::TestWithParam<ResizeCase> {};

// Each row rests the window at its first place, drags it to the resized rectangle, checks the
// place after one tick and again after ten, and counts at most one move and one sound.
TEST_P(SnapResize, TheMovedEdgesSnapOnceLetGoAndTheOthersStay) {
  const ResizeCase& c = GetParam();
  Rig rig;
  // Set before the first tick, so that every judgement, the first one included, runs under the
  // row's setting.
  rig.snapResize = c.snapResize;
  for (const Rect& r : c.listed) rig.d.add(r, "other");
  for (const Rect& r : c.displays) rig.d.addDisplay(r);
  // Ours is made the foreground window only after the listed windows exist.
  const Hwnd ours = rig.foreground(c.rested);
  // The window list is taken here, after every window has been added; a window added later is no
  // candidate until the next refresh.
  rig.refresh();
  // Three ticks: the first only remembers the new place, the second judges it, the third finds it
  // already judged.
  rig.ticks(3);
  // If the rule moved the starting place, the later move and sound counts would be off by one, so
  // the row stops here.
  ASSERT_EQ(rig.d.rect(ours), c.rested) << "the row's first place must be one the rule keeps";
  ASSERT_TRUE(rig.d.moves().empty());

  rig.drag(ours, c.resized);
  // Checked before any tick, so no snap may come from the drag itself.
  EXPECT_TRUE(rig.d.moves().empty()) << "moved under the held pointer";
  // A single tick after the release must already give the final place.
  rig.tick();
  EXPECT_EQ(rig.d.rect(ours), c.after) << "at the first tick after the release";
  // The snapped place is remembered and judged in turn; a second move here would show in the
  // counts below.
  rig.ticks(10);
  EXPECT_EQ(rig.d.rect(ours), c.after) << "ten ticks later";
  // A row whose end equals where the hand left it expects no move and no sound, any other row
  // exactly one of each: 795 to 801 is one snap, 801 to 801 is none.
  const std::size_t snaps = c.after == c.resized ? 0u : 1u;
  EXPECT_EQ(rig.d.moves().size(), snaps);
  EXPECT_EQ(rig.d.sounds().size(), snaps);
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapResize, ::testing::ValuesIn(kResizeCases), NameOfRow{});

// --- Free edges -----------------------------------------------------------------------------

struct FreeCase {
  const char* name;
  // The window and place last judged at rest; a row with {} here has no resting place yet.
  TResting rested;
  Hwnd h;
  // The window's rectangle now, compared edge by edge with the resting place.
  Rect now;
  // Flags for Left, Top, Right and Bottom: set for the edges that differ from the resting place
  // while at least one other stays put. The rows with no edge or all four changed, another window
  // or no resting place all expect the same {} value.
  TFreeEdges free;
};

std::ostream& operator<<(std::ostream& os, const FreeCase& c) { return os << c.name; }

// Two distinct handles; only their identity matters, to tell the resting window from the one now
// judged.
constexpr Hwnd kA = 0x1000, kB = 0x1001;

// In the top left corner row, left 200 to 190 and top 100 to 90 change while right 500 and bottom
// 400 stay, so only Left and Top are set.
const FreeCase kFreeCases[] = {
    {"a move keeps the size: all four", {kA, kFar}, kA, {210, 90, 510, 390}, {}},
    {"the same place: all four", {kA, kFar}, kA, kFar, {}},
    {"the right border", {kA, kFar}, kA, {200, 100, 520, 400}, {false, false, true, false}},
    {"the left border", {kA, kFar}, kA, {190, 100, 500, 400}, {true, false, false, false}},
    {"the top border", {kA, kFar}, kA, {200, 90, 500, 400}, {false, true, false, false}},
    {"the bottom right corner", {kA, kFar}, kA, {200, 100, 520, 420}, {false, false, true, true}},
    {"the top left corner", {kA, kFar}, kA, {190, 90, 500, 400}, {true, true, false, false}},
    {"three edges", {kA, kFar}, kA, {190, 90, 510, 400}, {true, true, true, false}},
    {"all four changed", {kA, kFar}, kA, {190, 90, 510, 410}, {}},
    {"another window", {kB, kFar}, kA, {200, 100, 520, 400}, {}},
    {"no resting place yet", {}, kA, {200, 100, 520, 400}, {}},
};

class FreeEdgesOf : public ::testing::TestWithParam<FreeCase> {};

// FreeEdges is called directly, without a desktop or a tick.
TEST_P(FreeEdgesOf, AResizeFreesTheEdgesItMovedAndAMoveAllFour) {
  const FreeCase& c = GetParam();
  const TFreeEdges got = FreeEdges(c.rested, c.h, c.now);
  // Compared with == and the four flags streamed by hand, so a failure shows which edges came out
  // free.
  EXPECT_TRUE(got == c.free) << got.Left << got.Top << got.Right << got.Bottom;
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeEdgesOf, ::testing::ValuesIn(kFreeCases), NameOfRow{});

// --- The window's own limits, other windows, the hand -------------------------------------

TEST(SnapResizeLimits, AWindowThatRefusesTheSizeIsAskedOnceAndKeepsWhatItGave) {
  Rig rig;
  const Hwnd ours = rig.foreground(kFar);
  // Minimum 100 x 100 and maximum 598 x 600: the width the snap will ask for, 601, is above the
  // maximum.
  rig.d.setSizeLimits(ours, {100, 100}, {598, 600});
  rig.refresh();
  rig.ticks(3);
  // The right border left 5 px short of 800, so the snap asks for right 801.
  rig.drag(ours, {200, 100, 795, 400});
  // Thirty ticks, so any renewed request would show in the move list.
  rig.ticks(30);
  // A move records left, top, width and height: 801 minus 200 gives the width 601, and the height
  // 300 is kept.
  EXPECT_EQ(rig.d.moves(), (std::vector<FakeDesktop::Move>{{ours, 200, 100, 601, 300}}));
  // The window took the largest width it allows, 598, so its right edge is 200 + 598 = 798, and it
  // is left there.
  EXPECT_EQ(rig.d.rect(ours), (Rect{200, 100, 798, 400}));
  // One sound for the one request, although the window did not reach the size it was asked for.
  EXPECT_EQ(rig.d.sounds().size(), 1u);
}

TEST(SnapResizeLimits, AWindowThatIgnoresTheResizeIsAskedOnce) {
  Rig rig;
  const Hwnd ours = rig.foreground(kFar);
  rig.refresh();
  rig.ticks(3);
  // The bottom border 4 px short of 600, so the snap asks for bottom 601.
  rig.drag(ours, {200, 100, 500, 596});
  // Made stuck after the drag and before any tick, so the snap's request is ignored.
  rig.d.setStuck(ours, true);
  rig.ticks(30);
  // Asked once in thirty ticks, not again each time the window is found away from the place it was
  // asked to take.
  EXPECT_EQ(rig.d.moves().size(), 1u);
  EXPECT_EQ(rig.d.sounds().size(), 1u);
  EXPECT_EQ(rig.d.rect(ours), (Rect{200, 100, 500, 596}));
}

TEST(SnapResizeLimits, AWindowWithoutASizingBorderIsOnlyEverMoved) {
  Rig rig;
  const Hwnd ours = rig.foreground(kFar);
  // Without a sizing border, a change of size is never judged as a resize.
  rig.d.setSizingBorder(ours, false);
  rig.refresh();
  rig.ticks(3);
  // Its program grows it at the same top-left: no new resting place, as ever.
  rig.d.setRect(ours, {200, 100, 795, 400});
  rig.ticks(10);
  EXPECT_TRUE(rig.d.moves().empty());
  // Grown leftwards to near the edge: the whole window moves, its size kept.
  rig.d.setRect(ours, {5, 100, 795, 400});
  rig.ticks(2);
  // Left 5 px from 0 and right 5 px short of 800: on the tie the left edge wins, and the window
  // moves whole by 5, keeping its width of 790.
  EXPECT_EQ(rig.d.rect(ours), (Rect{0, 100, 790, 400}));
}

TEST(SnapResizeLimits, EdgesAreMeasuredOnTheVisibleFrameAndTheOthersStay) {
  Rig rig;
  // Border widths per side (7 px left, none at the top, 7 px right, 7 px at the bottom) between
  // the window rectangle and its visible frame.
  const Rect inset{7, 0, 7, 7};
  const Hwnd ours = rig.foreground({193, 100, 507, 407});  // the frame (200, 100, 500, 400)
  rig.d.setFrameInset(ours, inset);
  rig.refresh();
  rig.ticks(3);
  rig.drag(ours, {193, 100, 802, 407});  // the frame's right edge 5 short of the screen's
  rig.ticks(3);
  // The frame's right edge goes from 795 to 801, so the window's right edge is 801 + 7 = 808; its
  // left edge, which the hand left, stays at 193.
  EXPECT_EQ(rig.d.rect(ours), (Rect{193, 100, 808, 407}));
}

TEST(SnapResizeState, AnotherWindowAtTheSameTopLeftIsNotJudgedAndHasNoRestingPlaceOfItsOwn) {
  Rig rig;
  rig.foreground(kFar);
  // B shares A's top-left (200, 100) but is larger.
  const Hwnd b = rig.d.add({200, 100, 650, 450}, "B");
  rig.refresh();
  rig.ticks(3);
  // Once B is foreground, its top-left matches the one remembered for A.
  rig.d.setForeground(b);
  rig.ticks(10);
  EXPECT_TRUE(rig.d.moves().empty()) << "activated at the remembered top-left";

  // B's first resize is measured from no place of its own: judged as a move, and A's left
  // edge, which B's shares, keeps it where it is.
  rig.drag(b, {200, 100, 795, 450});
  rig.ticks(3);
  EXPECT_EQ(rig.d.rect(b), (Rect{200, 100, 795, 450}));
  EXPECT_TRUE(rig.d.moves().empty());

  // Its next one from the place it came to rest at: the right edge alone.
  rig.drag(b, {200, 100, 796, 450});
  rig.ticks(3);
  // Measured from B's own resting place at right 795, only the right edge is free: 796 is 4 px
  // short and goes to 801.
  EXPECT_EQ(rig.d.rect(b), (Rect{200, 100, 801, 450}));
  EXPECT_EQ(rig.d.moves().size(), 1u);
}

TEST(SnapResizeState, AfterAMoveTheNextPlaceIsMeasuredFromWhereTheMovePutIt) {
  Rig rig;
  // Width 792: the left edge is 6 px from 0 and the right 2 px short of 800, so the nearer right
  // wins and the window moves whole to left 9, right 801.
  const Hwnd ours = rig.foreground({6, 100, 798, 300});
  rig.refresh();
  rig.ticks(2);
  ASSERT_EQ(rig.d.rect(ours), (Rect{9, 100, 801, 300}));
  // Placed anew at once, before the moved-to place was judged: all four edges differ from
  // where the move put it, so it is a move again, although its right edge is where it was
  // before that move.
  rig.d.setRect(ours, {300, 200, 798, 500});
  rig.ticks(2);
  // Right 798 is 2 px short of 800, so the window moves whole by 3 to end at 801: left 300 becomes
  // 303, size kept.
  EXPECT_EQ(rig.d.rect(ours), (Rect{303, 200, 801, 500}));
}

TEST(SnapResizeState, ASizeStillChangingIsNotAtRestEvenWithTheButtonUp) {
  Rig rig;
  const Hwnd ours = rig.foreground(kFar);
  rig.refresh();
  rig.ticks(3);
  // Each tick sees a new right edge, so the size never holds still from one tick to the next,
  // though no button is down.
  for (int right = 700; right <= 795; right += 5) {
    rig.d.setRect(ours, {200, 100, right, 400});
    rig.tick();
  }
  EXPECT_TRUE(rig.d.moves().empty()) << "judged while the size was still changing";
  // The first tick with the size unchanged judges it: 795 is 5 px short and goes to 801.
  rig.tick();
  EXPECT_EQ(rig.d.rect(ours), (Rect{200, 100, 801, 400}));
}

TEST(SnapResizeState, ShiftAtTheReleaseLeavesItAndTheNextResizeStartsFromThere) {
  Rig rig;
  const Hwnd ours = rig.foreground(kFar);
  rig.refresh();
  rig.ticks(3);
  // Shift is held through the release and the ticks after it.
  rig.d.setShiftDown(true);
  rig.drag(ours, {200, 100, 795, 400});
  rig.ticks(5);
  rig.d.setShiftDown(false);
  // With Shift let go, the place already taken as rest is not judged again.
  rig.ticks(5);
  EXPECT_EQ(rig.d.rect(ours), (Rect{200, 100, 795, 400}));
  EXPECT_TRUE(rig.d.moves().empty());

  rig.drag(ours, {200, 100, 795, 596});
  rig.ticks(3);
  // Measured from the rest at right 795, only the bottom edge moved: 596 goes to 601, while the
  // right edge, though 5 px short, is not free and stays.
  EXPECT_EQ(rig.d.rect(ours), (Rect{200, 100, 795, 601})) << "the right edge was left by hand";
}

TEST(SnapResizeState, MaximisedAndMinimisedWindowsAreNeverResized) {
  Rig rig;
  const Hwnd ours = rig.foreground(kFar);
  rig.refresh();
  rig.ticks(3);
  // Each show state gets ten ticks with a changed size, first 4 and then 3 px short of the right
  // edge.
  rig.d.setShowState(ours, WindowShow::Maximized);
  rig.d.setRect(ours, {200, 100, 796, 400});  // a size change under a maximised state
  rig.ticks(10);
  rig.d.setShowState(ours, WindowShow::Minimized);
  rig.d.setRect(ours, {200, 100, 797, 400});
  rig.ticks(10);
  EXPECT_TRUE(rig.d.moves().empty());
}

}  // namespace
}  // namespace kuvella
