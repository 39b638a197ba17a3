// Windows that touch stay together: a resize carries each touching neighbour's facing edge
// along by as much as ours moved, on the fake desktop.
#include <gtest/gtest.h>

#include <algorithm>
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
  Rig() { soundOn(); }
  // Puts the foreground window at r and lets it rest there with Shift held, so that r is its
  // resting place whatever lines lie near.
  Hwnd restAt(Rect r, Rect inset = {}) {
    const Hwnd h = foreground(r);
    if (inset != Rect{}) d.setFrameInset(h, inset);
    refresh();
    d.setShiftDown(true);
    ticks(3);
    d.setShiftDown(false);
    return h;
  }
};

// A listed window below ours, where it starts and where it must end.
struct Other {
  Rect at;
  Rect after;
  WindowShow show = WindowShow::Normal;
  bool sizingBorder = true;
  Movability movability = Movability::Movable;
  Size smallest{0, 0};
  bool clickThrough = false;  // an overlay the user sees but cannot reach: no target
};

struct TogetherCase {
  const char* name;
  Rect rested;   // ours, resting there first
  Rect resized;  // where the user's hand leaves it
  Rect after;    // where it ends
  std::vector<Other> others;
  bool shift = false;     // held at the release
  bool together = true;   // ResizeTogether
  std::int32_t gap = 0;   // WindowGap
  bool oursStuck = false; // ours ignores the snap's resize
  Rect inset{};           // every window's invisible border
  bool covered = false;   // SnapCovered: every listed window is a target, unseen ones too
};

std::ostream& operator<<(std::ostream& os, const TogetherCase& c) { return os << c.name; }

// 800 x 600, level 8. Ours rests at kOurs unless a row says otherwise; its neighbour on the
// right as Kuvella's own snap leaves it, overlapping by a pixel.
constexpr Rect kOurs{100, 100, 400, 400};
constexpr Rect kWider{100, 100, 460, 400};
constexpr Rect kRight{399, 100, 700, 400};
constexpr Rect kRightFollowed{459, 100, 700, 400};
// A short pair with a window below to snap to, and one more window beyond the neighbour.
constexpr Rect kShort{100, 100, 400, 300};
constexpr Rect kShortNeighbour{399, 100, 600, 300};
constexpr Rect kBeyond{599, 100, 800, 300};
constexpr Rect kBelow{466, 300, 700, 500};  // its left edge is a line for our right edge

Other Stays(Rect r) { return {r, r}; }

const TogetherCase kTogetherCases[] = {
    {"a right border drag carries the left edge of the neighbour that overlaps by a pixel", kOurs,
     kWider, kWider, {{kRight, kRightFollowed}}},
    {"a right border drag carries an exact neighbour's left edge", kOurs, kWider, kWider,
     {{{400, 100, 700, 400}, {460, 100, 700, 400}}}},
    {"a left border drag carries the neighbour's right edge", {300, 100, 600, 400},
     {250, 100, 600, 400}, {250, 100, 600, 400}, {{{100, 100, 301, 400}, {100, 100, 251, 400}}}},
    {"a bottom border drag carries the neighbour's top edge", kShort, {100, 100, 400, 340},
     {100, 100, 400, 340}, {{{100, 299, 400, 500}, {100, 339, 400, 500}}}},
    {"a top border drag carries the neighbour's bottom edge", {100, 200, 400, 500},
     {100, 150, 400, 500}, {100, 150, 400, 500}, {{{100, 50, 400, 201}, {100, 50, 400, 151}}}},
    {"a neighbour whose extent overlaps ours in part follows", kOurs, kWider, kWider,
     {{{399, 250, 700, 550}, {459, 250, 700, 550}}}},
    {"a window that meets ours only at a corner stays", kOurs, kWider, kWider,
     {Stays({399, 400, 700, 600})}},
    {"a window two pixels off stays", kOurs, kWider, kWider, {Stays({402, 100, 700, 400})}},
    {"a bottom right corner drag carries the neighbour on the right and the one below", kOurs,
     {100, 100, 460, 450}, {100, 100, 460, 450},
     {{kRight, kRightFollowed}, {{100, 399, 400, 600}, {100, 449, 400, 600}}}},
    {"a neighbour that refuses the size is asked once and keeps what it gave", kOurs, kWider,
     kWider, {{kRight, {459, 100, 739, 400}, WindowShow::Normal, true, Movability::Movable,
               {280, 0}}}},
    {"a maximised neighbour stays", kOurs, kWider, kWider,
     {{kRight, kRight, WindowShow::Maximized}}},
    {"a minimised neighbour stays", kOurs, kWider, kWider,
     {{kRight, kRight, WindowShow::Minimized}}},
    {"a neighbour without a sizing border stays", kOurs, kWider, kWider,
     {{kRight, kRight, WindowShow::Normal, false}}},
    {"a neighbour left alone stays", kOurs, kWider, kWider,
     {{kRight, kRight, WindowShow::Normal, true, Movability::LeftAlone}}},
    {"a neighbour that does not answer stays", kOurs, kWider, kWider,
     {{kRight, kRight, WindowShow::Normal, true, Movability::NotAnswering}}},
    {"a neighbour that is no target stays", kOurs, kWider, kWider,
     {{kRight, kRight, WindowShow::Normal, true, Movability::Movable, {0, 0}, true}}},
    {"with every edge a target an unseen neighbour follows", kOurs, kWider, kWider,
     {{kRight, kRightFollowed, WindowShow::Normal, true, Movability::Movable, {0, 0}, true}},
     false, true, 0, false, {}, true},
    {"a neighbour the resize would push past its far edge stays", kOurs, kWider, kWider,
     {Stays({399, 100, 450, 400})}},
    {"a neighbour the resize would leave with no width stays", kOurs, kWider, kWider,
     {Stays({399, 100, 459, 400})}},
    {"in a chain the neighbour's far edge stays and the window beyond it too, while ours snaps",
     kShort, {100, 100, 461, 300}, {100, 100, 467, 300},
     {{kShortNeighbour, {466, 100, 600, 300}}, Stays(kBeyond), Stays(kBelow)}},
    {"where ours kept its size the neighbour follows where ours ended", kShort,
     {100, 100, 461, 300}, {100, 100, 461, 300},
     {{kShortNeighbour, {460, 100, 600, 300}}, Stays(kBelow)}, false, true, 0, true},
    {"shift at the release neither snaps nor carries", kShort, {100, 100, 461, 300},
     {100, 100, 461, 300}, {Stays(kShortNeighbour), Stays(kBeyond), Stays(kBelow)}, true},
    {"a move carries no neighbour", kOurs, {160, 100, 460, 400}, {160, 100, 460, 400},
     {Stays(kRight)}},
    {"switched off the neighbour stays", kOurs, kWider, kWider, {Stays(kRight)}, false, false},
    {"with a 6 px gap a neighbour 6 px off follows and keeps its gap", kOurs, kWider, kWider,
     {{{406, 100, 700, 400}, {466, 100, 700, 400}}}, false, true, 6},
    {"with a 6 px gap an exact neighbour follows too", kOurs, kWider, kWider,
     {{{400, 100, 700, 400}, {460, 100, 700, 400}}}, false, true, 6},
    {"with a 6 px gap a neighbour 3 px off stays", kOurs, kWider, kWider,
     {Stays({403, 100, 700, 400})}, false, true, 6},
    {"with a 6 px gap ours snaps 6 px short of the window below and the neighbour keeps its gap",
     kShort, {100, 100, 461, 300}, {100, 100, 460, 300},
     {{{406, 100, 600, 300}, {466, 100, 600, 300}}, Stays(kBelow)}, false, true, 6},
    {"windows touch by their visible frames", {93, 100, 407, 407}, {93, 100, 467, 407},
     {93, 100, 467, 407}, {{{392, 100, 707, 407}, {452, 100, 707, 407}}}, false, true, 0, false,
     {7, 0, 7, 7}},
};

class ResizeTogether : public ::testing::TestWithParam<TogetherCase> {};

TEST_P(ResizeTogether, TouchingNeighboursFollowTheMovedEdgesAndNothingElseMoves) {
  const TogetherCase& c = GetParam();
  Rig rig;
  rig.resizeTogether = c.together;
  rig.windowGap = c.gap;
  rig.snapCovered = c.covered;
  std::vector<Hwnd> others;
  for (const Other& o : c.others) {
    const Hwnd h = rig.d.add(o.at, "other");
    rig.d.setShowState(h, o.show);
    rig.d.setSizingBorder(h, o.sizingBorder);
    rig.d.setMovability(h, o.movability);
    rig.d.setSizeLimits(h, o.smallest, {INT32_MAX, INT32_MAX});
    rig.d.setClickThrough(h, o.clickThrough);
    if (c.inset != Rect{}) rig.d.setFrameInset(h, c.inset);
    others.push_back(h);
  }
  const Hwnd ours = rig.restAt(c.rested, c.inset);
  ASSERT_EQ(rig.d.rect(ours), c.rested);
  ASSERT_TRUE(rig.d.moves().empty());
  if (c.oursStuck) rig.d.setStuck(ours, true);

  rig.d.setShiftDown(c.shift);
  rig.drag(ours, c.resized);
  EXPECT_TRUE(rig.d.moves().empty()) << "moved under the held pointer";
  rig.tick();
  auto expectAll = [&](const char* when) {
    EXPECT_EQ(rig.d.rect(ours), c.after) << when;
    for (std::size_t i = 0; i < others.size(); ++i) {
      EXPECT_EQ(rig.d.rect(others[i]), c.others[i].after) << "listed window " << i << " " << when;
    }
  };
  expectAll("at the first tick after the release");
  rig.ticks(10);
  rig.d.setShiftDown(false);
  rig.ticks(10);
  expectAll("twenty ticks later");

  // One snap, one sound; each neighbour asked once; nothing judged again.
  const bool snapped = c.after != c.resized || c.oursStuck;
  std::size_t followed = 0;
  for (const Other& o : c.others) followed += o.after != o.at ? 1u : 0u;
  EXPECT_EQ(rig.d.moves().size(), (snapped ? 1u : 0u) + followed);
  EXPECT_EQ(rig.d.sounds().size(), snapped ? 1u : 0u);
  for (const FakeDesktop::Move& m : rig.d.moves()) {
    EXPECT_EQ(std::count_if(rig.d.moves().begin(), rig.d.moves().end(),
                            [&](const FakeDesktop::Move& n) { return n.window == m.window; }),
              1)
        << m;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ResizeTogether, ::testing::ValuesIn(kTogetherCases), NameOfRow{});

// A judged window Kuvella may not touch has its place used up as with Shift: it carries none.
TEST(ResizeTogetherUntouchable, AResizedWindowLeftAloneOrNotAnsweringCarriesNoNeighbour) {
  for (const Movability why : {Movability::LeftAlone, Movability::NotAnswering}) {
    SCOPED_TRACE(why == Movability::LeftAlone ? "left alone" : "not answering");
    Rig rig;
    const Hwnd n = rig.d.add(kRight, "neighbour");
    const Hwnd ours = rig.restAt(kOurs);
    rig.d.setMovability(ours, why);
    rig.drag(ours, kWider);
    rig.ticks(5);
    EXPECT_EQ(rig.d.rect(n), kRight);
    EXPECT_EQ(rig.d.rect(ours), kWider);
    EXPECT_TRUE(rig.d.moves().empty());
    EXPECT_TRUE(rig.d.sounds().empty());
  }
}

// --- Beyond one resize ----------------------------------------------------------------------

TEST(ResizeTogetherState, TheNextResizeStartsFromWhereOursEndedAndCarriesTheNeighbourAgain) {
  Rig rig;
  const Hwnd n = rig.d.add(kRight, "neighbour");
  const Hwnd ours = rig.restAt(kOurs);
  rig.drag(ours, kWider);
  rig.ticks(5);
  ASSERT_EQ(rig.d.rect(n), kRightFollowed);
  // The neighbour's move is no resting place of the foreground window: nothing is judged.
  const Hwnd fg = rig.d.foregroundWindow();
  EXPECT_EQ(fg, ours);
  EXPECT_EQ(rig.state.Rested.Window, ours);
  EXPECT_EQ(rig.state.Rested.Place, kWider);

  rig.drag(ours, {100, 100, 430, 400});
  rig.ticks(5);
  EXPECT_EQ(rig.d.rect(n), (Rect{429, 100, 700, 400}));
  EXPECT_EQ(rig.d.moves().size(), 2u);
  EXPECT_TRUE(rig.d.sounds().empty());
}

TEST(ResizeTogetherCost, OnlyTouchingWindowsAreAskedAboutAndNoRectangleIsReadTwice) {
  Rig rig;
  for (int i = 0; i < 50; ++i) rig.d.add({500 + i, 150, 760, 350}, "far");
  const Hwnd n = rig.d.add(kRight, "neighbour");
  const Hwnd ours = rig.restAt(kOurs);
  rig.d.setPrimaryButtonDown(true);
  rig.d.setInMoveSizeLoop(ours, true);
  rig.d.setRect(ours, kWider);
  rig.ticks(3);
  rig.d.setInMoveSizeLoop(ours, false);
  rig.d.setPrimaryButtonDown(false);
  rig.d.setLogging(true);
  rig.ticks(2);
  ASSERT_EQ(rig.d.rect(n), kRightFollowed);
  for (const FakeDesktop::Call& call : rig.d.calls()) {
    if (call.op == FakeDesktop::Op::ShowState || call.op == FakeDesktop::Op::Movability) {
      EXPECT_TRUE(call.arg == n || call.arg == ours) << call;
    }
    if (call.op == FakeDesktop::Op::HasSizingBorder) {
      EXPECT_TRUE(call.arg == n || call.arg == ours) << call;
    }
  }
  const auto reads = std::count_if(rig.d.calls().begin(), rig.d.calls().end(), [&](const auto& c) {
    return c.op == FakeDesktop::Op::WindowRect && c.arg == n;
  });
  EXPECT_EQ(reads, 1) << "the neighbour's rectangle is read once, for the lines and the follow";
}

}  // namespace
}  // namespace kuvella
