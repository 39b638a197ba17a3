// Only what the user sees, on the fake desktop: covered stretches of edges are no lines,
// windows the user cannot see are no targets and cover nothing, and the level follows the
// display's scale. Every row also runs with SnapCovered=1, which gives back every listed
// window's whole edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "CaseName.h"
#include "FakeDesktop.h"
#include "Lines.h"
#include "SnapCycle.h"
#include "SnapRig.h"

namespace kuvella {

namespace {

// How a listed window looks to the user at the judgment, the list having been made before.
enum class Kind : std::uint8_t { Seen, HiddenSince, CloakedSince, ClickThrough, NeverActive };

// Gives the phrase that opens each generated row name in CoverCases, so the test names read like
// the fixed rows. Each enumerator has its own case; the trailing return is reached only by a value
// outside them.
const char* KindName(Kind k) {
  switch (k) {
    case Kind::Seen: return "a seen window";
    case Kind::HiddenSince: return "a window hidden since the list was made";
    case Kind::CloakedSince: return "a window cloaked since the list was made";
    case Kind::ClickThrough: return "a click-through overlay";
    case Kind::NeverActive: return "a window that never takes activation";
  }
  return "?";
}

// Runs after the list has been refreshed, so the list still holds the window as it was when listed
// while the desktop now reports the changed state. Seen changes nothing.
void Apply(FakeDesktop& d, Hwnd h, Kind k) {
  switch (k) {
    case Kind::Seen: break;
    case Kind::HiddenSince: d.setVisible(h, false); break;
    case Kind::CloakedSince: d.setCloaked(h, true); break;
    case Kind::ClickThrough: d.setClickThrough(h, true); break;
    case Kind::NeverActive: d.setNeverActive(h, true); break;
  }
}

// Kind defaults to Seen, so a row can list a plain window as {kB}.
struct Listed {
  Rect rect;
  Kind kind = Kind::Seen;
};

// 800 x 600, level 8, the judged window on top.
struct CoverCase {
  std::string name;
  // Added to the desktop in this order before the judged window, which is then raised above them
  // all.
  std::vector<Listed> listed;  // topmost first, below the judged window
  Rect ours;                   // where the hand leaves it
  Rect after;                  // where the judgment puts it
  Rect afterEveryEdge;         // the same with SnapCovered=1: every listed window's whole edges
  // Indexes into listed. These raises happen after the refresh, so the list's Z order no longer
  // matches the desktop's.
  std::vector<int> raisedSince{};  // listed windows brought to the front since, in this order
  // Extra displays, added before any window. When empty, only the 800 x 600 screen exists.
  std::vector<Rect> displays{};
};

// Makes gtest print a failing row by its name rather than by its bytes.
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

// B, with a judged window whose right edge lies 5 px left of B's left edge, its top and
// bottom alongside it: it snaps one past B's left edge, to S.
constexpr Rect kB{400, 100, 700, 500};
// Example: kO's right edge at 395 is 5 px from B's left edge at 400, within level 8. The edge ends
// one past 400, at 401, so the window moves 6 px to kS = {106, 150, 401, 250}. Its top and bottom
// lie within B's 100..500.
constexpr Rect kO{100, 150, 395, 250};
constexpr Rect kS{106, 150, 401, 250};
// A window above B that covers it whole, its own edges far from the judged window's.
constexpr Rect kOverB{350, 50, 750, 550};

// Five windows cascading down to the right, the last one made on top: each right edge is
// covered by the windows above it but for its top 40 px.
const std::vector<Listed> kCascade{{{260, 210, 560, 510}}, {{220, 170, 520, 470}},
                                   {{180, 130, 480, 430}}, {{140, 90, 440, 390}},
                                   {{100, 50, 400, 350}}};

std::vector<CoverCase> CoverCases() {
  // Example from the "gives way" row. The edge at 397 is covered whole by kOverB, so without
  // SnapCovered it is skipped. The topmost window's left edge at 401 is 6 px from kO's right edge
  // at 395, so kO ends at 402: {107, 150, 402, 250}. With every edge, 397 is nearer, so kO ends at
  // 398. In the next row the topmost edge is at 404, 9 px from 395, beyond level 8, so kO stays.
  // In the cascade rows, the edge at 480 is covered from 170 down; a drop spanning 200..260 stays,
  // while one spanning 150..260 meets the uncovered stub and snaps.
  std::vector<CoverCase> rows = {
      {"a target covered whole offers no line", {{kOverB}, {kB}}, kO, kO, kS},
      {"an edge covered on its upper half offers no line where the window meets that half",
       {{{300, 50, 600, 300}}, {kB}}, kO, kO, kS},
      {"an edge covered on its upper half is a line where the window meets the lower half",
       {{{300, 50, 600, 300}}, {kB}}, {100, 350, 395, 450}, {106, 350, 401, 450},
       {106, 350, 401, 450}},
      {"an edge covered on its upper half is a line where the window meets both halves",
       {{{300, 50, 600, 300}}, {kB}}, {100, 200, 395, 400}, {106, 200, 401, 400},
       {106, 200, 401, 400}},
      {"an uncovered stretch takes in the point where the cover above it ends",
       {{{300, 50, 600, 300}}, {kB}}, {100, 300, 395, 550}, {106, 300, 401, 550},
       {106, 300, 401, 550}},
      {"a window whose top lies on a covered edge's bottom end does not meet it",
       {{{300, 300, 600, 520}}, {kB}}, {100, 500, 395, 560}, {100, 500, 395, 560},
       {106, 500, 401, 560}},
      {"two windows side by side both keep the line where they meet",
       {{{200, 100, 400, 300}}, {kB}}, kO, kS, kS},
      {"a covered nearest line gives way to an uncovered one farther within the level",
       {{{401, 120, 600, 300}}, {kOverB}, {{397, 100, 700, 500}}}, kO, {107, 150, 402, 250},
       {103, 150, 398, 250}},
      {"a covered nearest line with the uncovered one beyond the level leaves the window",
       {{{404, 120, 600, 300}}, {kOverB}, {{397, 100, 700, 500}}}, kO, kO,
       {103, 150, 398, 250}},
      {"the judged window covers nothing: its left edge lands on a right edge it lies across",
       {{kB}}, {695, 200, 765, 300}, {700, 200, 770, 300}, {700, 200, 770, 300}},
      {"a window brought to the front since the list was made covers what it covers now",
       {{kB}, {kOverB}}, kO, kO, kS, {1}},
      {"a window sent behind another since the list was made covers nothing of it",
       {{kOverB}, {kB}}, kO, kS, kS, {1}},
      {"beside a cascade's right edge, where the windows above cover it, a drop stays",
       kCascade, {485, 200, 685, 260}, {485, 200, 685, 260}, {480, 200, 680, 260}},
      {"beside the stub of a cascade's right edge that nothing covers, a drop snaps",
       kCascade, {485, 150, 685, 260}, {480, 150, 680, 260}, {480, 150, 680, 260}},
      {"the screen's edge under a window lying over it is a line",
       {{{-50, 0, 500, 600}}}, {5, 150, 300, 250}, {0, 150, 295, 250}, {0, 150, 295, 250}},
      {"a second display's edge under a window lying over it is a line",
       {{{700, 0, 1000, 600}}}, {805, 150, 1100, 250}, {800, 150, 1095, 250},
       {800, 150, 1095, 250}, {}, {{800, 0, 1600, 600}}},
  };
  // Each hidden kind gets two rows. As the target, B of that kind leaves kO where it is. As a
  // cover, kOverB of that kind above B lets B's edge be seen, so kO reaches kS. With SnapCovered
  // both rows give kS.
  for (const Kind k : {Kind::HiddenSince, Kind::CloakedSince, Kind::ClickThrough,
                       Kind::NeverActive}) {
    rows.push_back({std::string(KindName(k)) + " is no target", {{kB, k}}, kO, kO, kS});
    rows.push_back({std::string(KindName(k)) + " covers nothing", {{kOverB, k}, {kB}}, kO, kS, kS});
  }
  // The control row: the same B, seen, is a target.
  rows.push_back({"a seen window is a target", {{kB}}, kO, kS, kS});
  return rows;
}

// Each row runs twice, once with SnapCovered off and once with it on.
class Covered : public ::testing::TestWithParam<std::tuple<CoverCase, bool>> {};

TEST_P(Covered, TheJudgmentTakesOnlyTheLinesTheUserSees) {
  const auto& [c, everyEdge] = GetParam();
  SnapRig rig;
  rig.snapCovered = everyEdge;
  for (const Rect& r : c.displays) rig.d.addDisplay(r);
  std::vector<Hwnd> listed;
  for (const Listed& w : c.listed) listed.push_back(rig.d.add(w.rect, "listed"));
  const Hwnd ours = rig.foreground(c.ours);
  // The list is made before Apply and the raises below, so the judgment works from a list that is
  // out of date.
  rig.refresh();
  for (std::size_t i = 0; i < listed.size(); ++i) Apply(rig.d, listed[i], c.listed[i].kind);
  for (const int i : c.raisedSince) rig.d.raiseToTop(listed[static_cast<std::size_t>(i)]);
  // Raised after the raisedSince windows, so the judged window is always topmost whatever a row
  // raises.
  rig.d.raiseToTop(ours);  // the user took it up last

  // The row expects the judgment within these two ticks.
  rig.ticks(2);
  const Rect expected = everyEdge ? c.afterEveryEdge : c.after;
  EXPECT_EQ(rig.d.rect(ours), expected);
  // Six more ticks judge the new place again; the rule must keep it there.
  rig.ticks(6);
  EXPECT_EQ(rig.d.rect(ours), expected) << "judged again at its new place";
}

// The prefix keeps apart the two runs of one row, which share a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, Covered, ::testing::Combine(::testing::ValuesIn(CoverCases()), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<CoverCase, bool>>& p) {
      return (std::get<1>(p.param) ? "every_edge_" : "seen_") + CaseName(std::get<0>(p.param).name);
    });

// --- Resized edges take their lines the same way --------------------------------------------

struct CoveredResize {
  const char* name;
  std::vector<Rect> listed;  // topmost first
  // The drag starts from a rectangle with kRested's left and right and these top and bottom, so
  // only the right border moves.
  Rect resized;              // the right border dragged there from kRested
  Rect after;
  Rect afterEveryEdge;
};

void PrintTo(const CoveredResize& c, std::ostream* os) { *os << c.name; }

// Only Left and Right are read; the top and bottom come from each row.
constexpr Rect kRested{200, 100, 500, 400};

// First row: the topmost window {550, 0, 780, 500} covers the edge at 600 whole. A right border
// dragged to 595 therefore stays, and with every edge it ends at 601. Third row: the cover runs
// from 300 down and the window spans 320..400, all within the covered stretch, so it stays.
const CoveredResize kResizes[] = {
    {"a right border near an edge covered whole stays", {{550, 0, 780, 500}, {600, 50, 750, 450}},
     {200, 100, 595, 400}, {200, 100, 595, 400}, {200, 100, 601, 400}},
    {"a right border near the uncovered stretch of a partly covered edge ends one past it",
     {{550, 0, 780, 200}, {600, 50, 750, 450}}, {200, 100, 595, 400}, {200, 100, 601, 400},
     {200, 100, 601, 400}},
    {"a right border near the covered stretch of a partly covered edge stays",
     {{550, 300, 780, 500}, {600, 50, 750, 450}}, {200, 320, 595, 400}, {200, 320, 595, 400},
     {200, 320, 601, 400}},
};

class CoveredResizes : public ::testing::TestWithParam<std::tuple<CoveredResize, bool>> {};

TEST_P(CoveredResizes, TheMovedEdgeSnapsOnlyToWhatTheUserSees) {
  const auto& [c, everyEdge] = GetParam();
  SnapRig rig;
  rig.snapCovered = everyEdge;
  for (const Rect& r : c.listed) rig.d.add(r, "listed");
  const Rect rested{kRested.Left, c.resized.Top, kRested.Right, c.resized.Bottom};
  const Hwnd ours = rig.foreground(rested);
  rig.refresh();
  rig.ticks(3);
  // kRested's right edge at 500 lies 100 px from 600 and 300 px from 800, so the rested place
  // should not snap. If it did, the drag would start from somewhere else.
  ASSERT_EQ(rig.d.rect(ours), rested) << "the row's first place must be one the rule keeps";
  rig.drag(ours, c.resized);
  rig.ticks(2);
  EXPECT_EQ(rig.d.rect(ours), everyEdge ? c.afterEveryEdge : c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoveredResizes, ::testing::Combine(::testing::ValuesIn(kResizes), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<CoveredResize, bool>>& p) {
      return (std::get<1>(p.param) ? "every_edge_" : "seen_") + CaseName(std::get<0>(p.param).name);
    });

// --- The level follows the display's scale --------------------------------------------------

TEST(ScaledLevel, CountsPixelsAt96DpiAndRoundsAsMulDivDoes) {
  // Worked rows: 7 * 144 / 96 is 10.5, which rounds to 11. -5 * 144 / 96 is -7.5, which rounds to
  // -8. INT32_MAX at 192 DPI doubles, a value that fits only because the result is 64-bit.
  struct Row {
    const char* name;
    std::int32_t level;
    int dpi;
    std::int64_t scaled;
  } const rows[] = {
      {"at 96 DPI nothing changes", 8, 96, 8},
      {"at 144 DPI a level of 8 reaches 12 px", 8, 144, 12},
      {"at 120 DPI a level of 8 reaches 10 px", 8, 120, 10},
      {"at 192 DPI a level of 8 reaches 16 px", 8, 192, 16},
      {"a half rounds up: 7 at 144 DPI is 11", 7, 144, 11},
      {"a negative half rounds away from zero: -5 at 144 DPI is -8", -5, 144, -8},
      {"level 0 stays 0", 0, 144, 0},
      {"a DPI the desktop cannot tell counts as 96", 8, 0, 8},
      {"the largest level does not overflow", INT32_MAX, 192, std::int64_t{INT32_MAX} * 2},
  };
  for (const Row& r : rows) EXPECT_EQ(ScaledLevel(r.level, r.dpi), r.scaled) << r.name;
}

struct DpiCase {
  const char* name;
  int dpi;
  std::int32_t level;
  // The window is 400 px wide, so a snap puts it at {0, 100, 400, 400}.
  std::int32_t left;  // the judged window's distance from the screen's left edge
  bool snaps;
};

void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.name; }

// At 144 DPI level 8 scales to 12, so 12 px snaps and 13 stays. Level 7 scales to 10.5, which
// rounds to 11.
const DpiCase kDpiCases[] = {
    {"at 96 DPI 8 px from the edge snaps", 96, 8, 8, true},
    {"at 96 DPI 9 px from the edge stays", 96, 8, 9, false},
    {"at 144 DPI 11 px from the edge snaps", 144, 8, 11, true},
    {"at 144 DPI 12 px from the edge snaps", 144, 8, 12, true},
    {"at 144 DPI 13 px from the edge stays", 144, 8, 13, false},
    {"at 192 DPI 16 px from the edge snaps", 192, 8, 16, true},
    {"at 192 DPI 17 px from the edge stays", 192, 8, 17, false},
    {"at 144 DPI level 7 reaches 11 px", 144, 7, 11, true},
    {"at 144 DPI level 7 does not reach 12 px", 144, 7, 12, false},
};

class DisplayScale : public ::testing::TestWithParam<std::tuple<DpiCase, bool>> {};

TEST_P(DisplayScale, TheLevelIsScaledByTheJudgedWindowsDisplay) {
  const auto& [c, everyEdge] = GetParam();
  SnapRig rig;
  rig.level = c.level;
  // No other window exists, so both runs of a row expect the same result.
  rig.snapCovered = everyEdge;
  const Rect at{c.left, 100, c.left + 400, 400};
  const Hwnd ours = rig.foreground(at);
  rig.d.setDpi(ours, c.dpi);
  rig.refresh();
  rig.ticks(2);
  EXPECT_EQ(rig.d.rect(ours), (c.snaps ? Rect{0, 100, 400, 400} : at));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayScale, ::testing::Combine(::testing::ValuesIn(kDpiCases), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<DpiCase, bool>>& p) {
      return (std::get<1>(p.param) ? "every_edge_" : "seen_") + CaseName(std::get<0>(p.param).name);
    });

// The judged window's right edge at 389 is 11 px short of B's left edge at 400. At its own 144 DPI
// the level is 12, so it reaches B and ends one past 400, at 401: {112, 150, 401, 250}. B's 96
// DPI, giving a level of 8, would not reach 11 px.
TEST(DisplayScale, TheJudgedWindowsDpiCountsNotThatOfTheWindowItSnapsTo) {
  SnapRig rig;
  const Hwnd b = rig.d.add(kB, "B");
  rig.d.setDpi(b, 96);
  const Hwnd ours = rig.foreground({100, 150, 389, 250});  // 11 px left of B
  rig.d.setDpi(ours, 144);
  rig.refresh();
  rig.ticks(2);
  EXPECT_EQ(rig.d.rect(ours), (Rect{112, 150, 401, 250}));
}

TEST(DisplayScale, AResizedEdgeTakesTheScaledLevelToo) {
  SnapRig rig;
  const Hwnd ours = rig.foreground(kRested);
  rig.d.setDpi(ours, 144);
  rig.refresh();
  rig.ticks(3);
  // The judged window's own 144 DPI scales the level to 12, which reaches the 11 px gap, so the
  // border ends one past the screen's right edge, at 801.
  rig.drag(ours, {200, 100, 789, 400});  // 11 px short of the screen's right edge
  rig.ticks(2);
  EXPECT_EQ(rig.d.rect(ours), (Rect{200, 100, 801, 400}));
}

// --- What a judgment asks -------------------------------------------------------------------

std::size_t Count(const std::vector<FakeDesktop::Call>& calls, FakeDesktop::Op op, Hwnd h) {
  // Counts a call only when both the op and the window match, through Call's equality.
  return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), FakeDesktop::Call{op, h}));
}
// Counts a call of this op whatever window it names.
std::size_t Count(const std::vector<FakeDesktop::Call>& calls, FakeDesktop::Op op) {
  return static_cast<std::size_t>(std::count_if(
      calls.begin(), calls.end(), [&](const FakeDesktop::Call& c) { return c.op == op; }));
}

// A cascade of 40 windows, each 24 px right of and below the one under it, and the judged
// window dropped beside the right edges, which the windows above cover but for a stub.
struct CascadeRig : SnapRig {
  // Bottom of the stack first, in the order the windows were made.
  std::vector<Hwnd> cascade;
  explicit CascadeRig(bool everyEdge) {
    snapCovered = everyEdge;
    for (int i = 0; i < 40; ++i) {
      // The first twenty windows step 24 px right each; the second twenty repeat that, shifted 5
      // px. Worked values: i=0 gives step 0 and {20, 10, 320, 210}; i=19 gives step 456 and {476,
      // 238, 776, 438}; i=20 gives step 5 and, with 5 / 2 = 2, {25, 12, 325, 212}.
      const std::int32_t step = 24 * (i % 20) + 5 * (i / 20);
      const Rect r{20 + step, 10 + step / 2, 320 + step, 210 + step / 2};
      cascade.push_back(d.add(r, "cascade"));
      // Each window is raised as it is made, so each lies above the ones made before it.
      d.raiseToTop(cascade.back());  // the last one made lies on top
    }
  }
};

TEST(CoveredCalls, AJudgmentReadsEachListedWindowsRectangleOnce) {
  for (const bool everyEdge : {false, true}) {
    CascadeRig rig(everyEdge);
    const Hwnd ours = rig.foreground({443, 150, 643, 230});
    rig.refresh();
    rig.tick();
    // Logging starts after the first tick, so the counts below cover only the second tick, the
    // judgment.
    rig.d.setLogging(true);
    rig.tick();
    const auto& calls = rig.d.calls();
    for (const Hwnd h : rig.cascade) {
      // At most one read: windows the judgment does not need may never be read.
      EXPECT_LE(Count(calls, FakeDesktop::Op::WindowRect, h), 1u) << "every edge " << everyEdge;
      EXPECT_LE(Count(calls, FakeDesktop::Op::VisibleFrame, h), 1u) << "every edge " << everyEdge;
      EXPECT_LE(Count(calls, FakeDesktop::Op::Sight, h), 1u) << "every edge " << everyEdge;
    }
    EXPECT_EQ(Count(calls, FakeDesktop::Op::DisplayDpi, ours), 1u);
    if (!everyEdge) {
      // Without every edge, some cascade edge is within reach, so at least one window must have
      // its sight asked.
      EXPECT_GT(Count(calls, FakeDesktop::Op::Sight), 0u) << "no line within reach";
    }
  }
}

TEST(CoveredCalls, OnlyTheWindowsWithinReachAndThoseOverTheirLinesAreAskedAbout) {
  SnapRig rig;
  std::vector<Hwnd> far;
  // Beyond the screen's right edge and far from kO: none is within reach.
  for (int i = 0; i < 20; ++i) far.push_back(rig.d.add({1000 + i, 0, 1100 + i, 600}, "far"));
  // C spans 300..600 across B's left edge at 400, over B's rows 100..300, so it is asked about as
  // a cover.
  const Hwnd c = rig.d.add({300, 50, 600, 300}, "C");
  const Hwnd b = rig.d.add(kB, "B");
  // Spans 400..580, below kO's 150..250.
  const Hwnd elsewhere = rig.d.add({100, 400, 300, 580}, "below the judged window's reach");
  rig.foreground(kO);
  rig.refresh();
  rig.tick();
  rig.d.setLogging(true);
  rig.tick();
  const auto& calls = rig.d.calls();
  EXPECT_EQ(Count(calls, FakeDesktop::Op::Sight, b), 1u);
  EXPECT_EQ(Count(calls, FakeDesktop::Op::Sight, c), 1u) << "C lies over B's left edge";
  EXPECT_EQ(Count(calls, FakeDesktop::Op::Sight), 2u);
  EXPECT_EQ(Count(calls, FakeDesktop::Op::ZPlaces), 1u);
  EXPECT_EQ(Count(calls, FakeDesktop::Op::Sight, elsewhere), 0u) << "out of reach: never asked";
}

TEST(CoveredCalls, NoLineWithinReachAsksNeitherSightNorTheZOrder) {
  SnapRig rig;
  rig.d.add(kOverB, "C");
  rig.d.add(kB, "B");
  // Every line lies farther than 8 px away: the right edge at 300 is 50 px from kOverB's edge at
  // 350 and 100 px from B's edge at 400, and the other edges are 100 px or more from the screen's.
  rig.foreground({100, 150, 300, 250});
  rig.refresh();
  rig.tick();
  rig.d.setLogging(true);
  rig.tick();
  EXPECT_EQ(Count(rig.d.calls(), FakeDesktop::Op::Sight), 0u);
  EXPECT_EQ(Count(rig.d.calls(), FakeDesktop::Op::ZPlaces), 0u);
}

TEST(CoveredCalls, EveryEdgeAsksNeitherSightNorTheZOrder) {
  CascadeRig rig(true);
  rig.foreground({443, 150, 643, 230});
  rig.refresh();
  rig.tick();
  rig.d.setLogging(true);
  rig.tick();
  EXPECT_EQ(Count(rig.d.calls(), FakeDesktop::Op::Sight), 0u);
  EXPECT_EQ(Count(rig.d.calls(), FakeDesktop::Op::ZPlaces), 0u);
}

TEST(CoveredCalls, ATickThatJudgesNothingAsksNothingNew) {
  CascadeRig rig(false);
  const Hwnd ours = rig.foreground({443, 150, 643, 230});
  rig.refresh();
  // Moved after the refresh, so the next ticks find it away from its remembered place and judge
  // it.
  rig.d.setRect(ours, {450, 150, 650, 230});
  rig.ticks(10);  // remembered, judged, maybe moved and judged again, then at rest
  rig.d.setLogging(true);
  rig.tick();
  const std::vector<FakeDesktop::Call> twoQueries{{FakeDesktop::Op::ForegroundWindow, ours},
                                                   {FakeDesktop::Op::WindowRect, ours}};
  // Exact equality of the call lists: a resting tick may ask nothing beyond these two, in this
  // order.
  EXPECT_EQ(rig.d.calls(), twoQueries);
}

// --- The trimming itself ----------------------------------------------------------------------

TEST(MeetsUncovered, TheOverlapRuleOnWhatTheCoversLeave) {
  // Each row tests the edge's stretch 100..500 against the covers and the window's span lo..hi.
  // Example: span 300..550 with the cover {100, 300} meets the edge at 300, where that cover ends.
  // A cover whose start lies past its end covers nothing.
  struct Row {
    const char* name;
    std::vector<TStretch> covers;
    std::int32_t lo, hi;
    bool meets;
  } const rows[] = {
      {"no cover: both ends of the line count", {}, 500, 600, true},
      {"no cover: an end past the line does not", {}, 501, 600, false},
      {"covered whole", {{50, 550}}, 200, 300, false},
      {"covered whole, ends on the line's own ends", {{100, 500}}, 100, 500, false},
      {"the upper half covered, ours there", {{100, 300}}, 150, 250, false},
      {"the upper half covered, ours below it", {{100, 300}}, 350, 450, true},
      {"the upper half covered, an end on the cover's end", {{100, 300}}, 300, 550, true},
      {"the lower half covered, an end on the cover's start", {{300, 500}}, 50, 300, true},
      {"the lower half covered, an end on the line's end", {{300, 500}}, 500, 560, false},
      {"a gap between two covers", {{100, 250}, {260, 500}}, 255, 700, true},
      {"two covers that meet leave no gap", {{100, 250}, {250, 500}}, 250, 700, false},
      {"a cover without extent covers nothing", {{300, 200}}, 250, 700, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(MeetsUncovered({100, 500}, r.covers, r.lo, r.hi), r.meets) << r.name;
  }
}

}  // namespace
}  // namespace kuvella
