// Gaps on the fake desktop: an edge that snaps to a facing window edge, or to a screen or
// display edge, keeps exactly the gap free; alignment lines take none; at 0 nothing changes.
#include <gtest/gtest.h>

#include <vector>

#include "CaseName.h"
#include "FakeDesktop.h"
#include "SnapCycle.h"
#include "SnapRig.h"
#include "WinList.h"

namespace kuvella {

namespace {

// 800 x 600, level 8. A row is a move when `rested` is unset (the window is judged where it
// is first put), and a resize from `rested` otherwise.
struct GapCase {
  // Each row is a move when `rested` is left empty, and a resize starting from `rested` otherwise.
  const char* name;
  std::int32_t windowGap, screenGap;
  Rect at;     // where the window is put, or where the hand leaves it after resting at `rested`
  Rect after;  // where it ends
  std::vector<Rect> listed{};
  std::vector<Rect> displays{};
  Rect rested{};
  // Scales both the level and the gaps. Worked example: a gap of 6 at 144 DPI counts as 6 * 144 /
  // 96 = 9 px.
  int dpi = 96;  // of the judged window's display
};

std::ostream& operator<<(std::ostream& os, const GapCase& c) { return os << c.name; }

// Far from every screen edge, so the rule keeps a resize row's rested place.
constexpr Rect kFar{200, 100, 500, 400};
const std::vector<Rect> kTallOnTheLeft{{100, 100, 400, 500}};
const std::vector<Rect> kTallOnTheRight{{400, 100, 700, 550}};

// Example from the row with screen gap 6 at the right: the right edge at 796 is 4 px from 800. It
// ends at 794, leaving 6 px free, a move of 2 px. With gap 0 the same edge ends one past the
// screen's edge, at 801. In the second-display row, the display's right edge at 1400 takes the
// right edge from 1395 to 1394.
const GapCase kGapCases[] = {
    // Moves against the screen.
    {"screen gap 0 puts a left edge on the screen's", 0, 0, {5, 100, 405, 400}, {0, 100, 400, 400}},
    {"screen gap 1 keeps a left edge 1 px inside", 0, 1, {5, 100, 405, 400}, {1, 100, 401, 400}},
    {"screen gap 6 keeps a left edge 6 px inside", 0, 6, {5, 100, 405, 400}, {6, 100, 406, 400}},
    {"screen gap 6 applies to a left edge beyond the screen", 0, 6, {-3, 100, 397, 400},
     {6, 100, 406, 400}},
    {"screen gap 0 ends a right edge one past the screen's", 0, 0, {396, 100, 796, 400},
     {401, 100, 801, 400}},
    {"screen gap 1 leaves 1 px free at the right", 0, 1, {396, 100, 796, 400},
     {399, 100, 799, 400}},
    {"screen gap 6 leaves 6 px free at the right", 0, 6, {396, 100, 796, 400},
     {394, 100, 794, 400}},
    {"screen gap 6 keeps a top edge 6 px inside", 0, 6, {100, 3, 500, 303}, {100, 6, 500, 306}},
    {"screen gap 6 leaves 6 px free at the bottom", 0, 6, {100, 296, 500, 596},
     {100, 294, 500, 594}},
    {"screen gap 6 holds at a second display's edge", 0, 6, {900, 100, 1395, 400},
     {899, 100, 1394, 400}, {}, {{800, 0, 1400, 500}}},
    {"a window gap alone leaves the screen edges as they are", 6, 0, {5, 100, 405, 400},
     {0, 100, 400, 400}},
    // Moves against windows.
    {"window gap 0 puts a left edge on another's right edge", 0, 0, {405, 200, 700, 300},
     {400, 200, 695, 300}, kTallOnTheLeft},
    {"window gap 1 leaves 1 px free after another's right edge", 1, 0, {405, 200, 700, 300},
     {401, 200, 696, 300}, kTallOnTheLeft},
    {"window gap 6 leaves 6 px free after another's right edge", 6, 0, {405, 200, 700, 300},
     {406, 200, 701, 300}, kTallOnTheLeft},
    {"window gap 0 ends a right edge one past another's left edge", 0, 0, {100, 200, 395, 500},
     {106, 200, 401, 500}, kTallOnTheRight},
    {"window gap 1 leaves 1 px free before another's left edge", 1, 0, {100, 200, 395, 500},
     {104, 200, 399, 500}, kTallOnTheRight},
    {"window gap 6 leaves 6 px free before another's left edge", 6, 0, {100, 200, 395, 500},
     {99, 200, 394, 500}, kTallOnTheRight},
    {"window gap 6 moves a window stacked below another down and aligns its left without one",
     6, 0, {104, 300, 504, 500}, {100, 306, 500, 506}, {{100, 0, 500, 300}}},
    {"window gap 6 leaves 6 px free above another's top", 6, 0, {100, 100, 400, 296},
     {100, 98, 400, 294}, {{100, 300, 400, 500}}},
    {"a right edge aligned with another's right edge ends one past it whatever the gap", 6, 6,
     {200, 300, 497, 500}, {204, 300, 501, 500}, {{100, 100, 500, 400}}},
    {"a left edge aligned with another's left edge lands on it whatever the gap", 6, 6,
     {104, 300, 404, 450}, {100, 300, 400, 450}, {{100, 100, 500, 400}}},
    {"a screen gap alone leaves window edges as they are", 0, 6, {405, 200, 700, 300},
     {400, 200, 695, 300}, kTallOnTheLeft},
    {"at 144 dpi a screen gap of 6 keeps a left edge 9 px inside", 0, 6, {5, 100, 405, 400},
     {9, 100, 409, 400}, {}, {}, {}, 144},
    {"at 144 dpi a window gap of 6 leaves 9 px free after another's right edge", 6, 0,
     {405, 200, 700, 300}, {409, 200, 704, 300}, kTallOnTheLeft, {}, {}, 144},
    // Resizes.
    {"resized right border with screen gap 0 ends one past the screen edge", 0, 0,
     {200, 100, 795, 400}, {200, 100, 801, 400}, {}, {}, kFar},
    {"resized right border with screen gap 1 leaves 1 px free", 0, 1, {200, 100, 795, 400},
     {200, 100, 799, 400}, {}, {}, kFar},
    {"resized right border with screen gap 6 leaves 6 px free", 0, 6, {200, 100, 795, 400},
     {200, 100, 794, 400}, {}, {}, kFar},
    {"resized left border with screen gap 6 stays 6 px inside", 0, 6, {4, 100, 500, 400},
     {6, 100, 500, 400}, {}, {}, kFar},
    {"resized bottom border with screen gap 6 leaves 6 px free", 0, 6, {200, 100, 500, 597},
     {200, 100, 500, 594}, {}, {}, kFar},
    {"resized right border with window gap 0 ends one past another's left edge", 0, 0,
     {200, 100, 596, 400}, {200, 100, 601, 400}, {{600, 50, 750, 450}}, {}, kFar},
    {"resized right border with window gap 1 leaves 1 px free", 1, 0, {200, 100, 596, 400},
     {200, 100, 599, 400}, {{600, 50, 750, 450}}, {}, kFar},
    {"resized right border with window gap 6 leaves 6 px free", 6, 0, {200, 100, 596, 400},
     {200, 100, 594, 400}, {{600, 50, 750, 450}}, {}, kFar},
    {"resized left border with window gap 6 lands 6 px after another's right edge", 6, 0,
     {153, 100, 500, 400}, {156, 100, 500, 400}, {{20, 50, 150, 450}}, {}, kFar},
    {"resized bottom border near another's bottom aligns one past it whatever the gap", 6, 6,
     {200, 100, 500, 505}, {200, 100, 500, 501}, {{450, 300, 700, 500}}, {}, kFar},
    {"at 144 dpi a resized right border with window gap 6 leaves 9 px free", 6, 0,
     {200, 100, 590, 400}, {200, 100, 591, 400}, {{600, 50, 750, 450}}, {}, kFar, 144},
};

class Gaps : public ::testing::TestWithParam<GapCase> {};

TEST_P(Gaps, AnEdgeSnappedToAFacingLineKeepsExactlyTheGapFree) {
  const GapCase& c = GetParam();
  SnapRig rig;
  rig.windowGap = c.windowGap;
  rig.screenGap = c.screenGap;
  for (const Rect& r : c.listed) rig.d.add(r, "other");
  for (const Rect& r : c.displays) rig.d.addDisplay(r);
  // An empty rested rectangle marks a move row, so a resize row must set a non-empty one.
  const bool resize = c.rested != Rect{};
  const Hwnd ours = rig.foreground(resize ? c.rested : c.at);
  rig.d.setDpi(ours, c.dpi);
  rig.refresh();
  if (resize) {
    rig.ticks(3);
    // If the rested place snapped itself, the drag would start from somewhere else and the row
    // would test nothing it names.
    ASSERT_EQ(rig.d.rect(ours), c.rested) << "the row's first place must be one the rule keeps";
    rig.drag(ours, c.at);
  }
  // A move row is judged at its first place; a resize row is judged where the drag leaves it.
  rig.ticks(2);
  EXPECT_EQ(rig.d.rect(ours), c.after) << "at the judgment";
  rig.ticks(10);
  EXPECT_EQ(rig.d.rect(ours), c.after) << "ten ticks later: judged again where it went, it stays";
  // Exactly one move when the window ends somewhere new, and none when the rule keeps it where it
  // was.
  EXPECT_EQ(rig.d.moves().size(), c.after == c.at ? 0u : 1u);
}

// NameOfRow names each instance after its row.
INSTANTIATE_TEST_SUITE_P(Cases, Gaps, ::testing::ValuesIn(kGapCases), NameOfRow{});

}  // namespace
}  // namespace kuvella
