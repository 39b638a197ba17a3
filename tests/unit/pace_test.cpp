// The adjuster's pace on the fake desktop, tick by tick: fast while the hand is at work, slow
// while everything rests, and exactly which intervals the program is asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "FakeDesktop.h"
#include "Pace.h"
#include "SnapCycle.h"
#include "WinList.h"

namespace kuvella {

namespace {

constexpr unsigned F = kFastAdjusterInterval;
constexpr unsigned S = kSlowAdjusterInterval;

const char* NameOf(PaceReason r) {
  switch (r) {
    case PaceReason::AtRest: return "at rest";
    case PaceReason::PlaceWaits: return "a place waits";
    case PaceReason::Held: return "held";
    case PaceReason::Grace: return "grace";
  }
  return "?";
}

// What the hand does before a tick.
enum class Hand : std::uint8_t {
  Still,    // nothing
  DragTo,   // the button held in the move loop, the window at `to`
  Press,    // the button pressed on the caption: the move loop runs, nothing moved yet
  Release,  // the button let go, the loop over
  Flick,    // a whole drag between two ticks: the window at `to`, the button up again
  ButtonOnly,  // the button pressed outside any move/size loop (in a window's client area)
  Paused,   // snapping paused for `after` ms: no tick runs; the resume runs one at once
};

struct Step {
  std::uint32_t after;  // ms since the step before
  Hand hand;
  Rect to;
  unsigned interval;  // the pace after the tick
  PaceReason why;
};

Step Tick(std::uint32_t after, unsigned interval, PaceReason why) {
  return {after, Hand::Still, {}, interval, why};
}
Step Do(std::uint32_t after, Hand hand, unsigned interval, PaceReason why, Rect to = {}) {
  return {after, hand, to, interval, why};
}

struct PaceCase {
  const char* name;
  bool fromRest;  // start from a window judged long ago at the slow pace, records cleared
  std::vector<Step> steps;
  std::vector<unsigned> requests;  // every interval asked of the program, in order
  std::uint32_t clock = 100'000;
};

std::ostream& operator<<(std::ostream& os, const PaceCase& c) { return os << c.name; }

constexpr Rect kHome{300, 300, 700, 550};
constexpr Rect kMid{200, 300, 600, 550};
constexpr Rect kNearLeft{5, 320, 405, 570};
constexpr Rect kSnapped{0, 320, 400, 570};
constexpr Rect kWider{300, 300, 780, 550};    // the right border dragged; the top-left stays
constexpr Rect kNearRight{300, 300, 795, 550};  // and let go 5 px short of the screen's edge
constexpr auto W = PaceReason::PlaceWaits;
constexpr auto G = PaceReason::Grace;
constexpr auto R = PaceReason::AtRest;
constexpr auto H = PaceReason::Held;

// Wine's fast tick is 10 ms; the grace is kPaceGrace = 400 ms.
const PaceCase kPaceCases[] = {
    {"a window at rest keeps the slow pace and nothing is asked",
     true,
     {Tick(100, S, R), Tick(100, S, R), Tick(100, S, R)},
     {}},
    {"a fresh start sees a new place fast judges it and falls back to slow after the grace",
     false,
     {Tick(0, F, W), Tick(10, F, G), Tick(380, F, G), Tick(10, S, R), Tick(100, S, R)},
     {F, S}},
    {"a drag is seen mid-way and its drop snaps at the second fast tick",
     true,
     {Do(100, Hand::DragTo, F, W, kMid), Do(10, Hand::DragTo, F, W, kNearLeft),
      Do(10, Hand::Release, F, G),  // judged: snapped to the edge
      Tick(10, F, W),               // the snap's own move
      Tick(10, F, G),               // the new place judged
      Tick(380, F, G), Tick(10, S, R)},
     {F, S}},
    {"a hand that holds the window still mid-drag keeps the pace fast for as long as it holds",
     true,
     {Do(100, Hand::DragTo, F, W, kMid), Do(10, Hand::DragTo, F, W, kNearLeft),
      Do(1000, Hand::DragTo, F, W, kNearLeft), Do(1000, Hand::DragTo, F, W, kNearLeft),
      Do(10, Hand::Release, F, G), Tick(10, F, W), Tick(10, F, G)},
     {F}},
    {"a button pressed on a resting window's caption makes it fast before anything moves",
     true,
     {Do(100, Hand::Press, F, H), Tick(10, F, G),
      Tick(390, F, H),  // the grace is over, but the button still holds it
      Do(10, Hand::Release, F, G), Tick(380, F, G), Tick(10, S, R)},
     {F, S}},
    {"the button held outside any move or size loop leaves the slow pace",
     true,
     {Do(100, Hand::ButtonOnly, S, R), Tick(100, S, R)},
     {}},
    {"a flick between two slow ticks is seen at the next one and judged at the fast tick after",
     true,
     {Do(100, Hand::Flick, F, W, kNearLeft), Tick(10, F, G), Tick(10, F, W), Tick(10, F, G)},
     {F}},
    {"a new grab during the grace is met at the fast pace and starts the grace again",
     true,
     {Do(100, Hand::Flick, F, W, kMid), Tick(10, F, G), Do(200, Hand::DragTo, F, W, kHome),
      Do(10, Hand::Release, F, G), Tick(380, F, G), Tick(10, S, R)},
     {F, S}},
    {"a pause keeps the fast interval and the resume's tick long after the grace falls to slow",
     true,
     {Do(100, Hand::Flick, F, W, kMid), Tick(10, F, G), Do(5000, Hand::Paused, S, R)},
     {F, S}},
    {"a resize by the right border keeps the top-left and is still seen fast and judged at its stop",
     true,
     {Do(100, Hand::DragTo, F, W, kWider), Do(10, Hand::DragTo, F, W, kNearRight),
      Do(10, Hand::Release, F, G),  // judged: the right edge ends one past the screen's
      Tick(10, F, G),               // the size the snap gave is its resting place already
      Tick(370, F, G), Tick(10, S, R)},
     {F, S}},
    {"a pause of a slow adjuster asks for nothing",
     true,
     {Tick(100, S, R), Do(5000, Hand::Paused, S, R), Tick(100, S, R)},
     {}},
    {"the grace holds across the clock wrapping round",
     true,
     {Do(100, Hand::Flick, F, W, kMid), Tick(10, F, G), Tick(380, F, G), Tick(10, S, R)},
     {F, S},
     0xFFFF'FF00u},
};

class PaceTable : public ::testing::TestWithParam<PaceCase> {};

TEST_P(PaceTable, IntervalsFollowTheHand) {
  const PaceCase& c = GetParam();
  FakeDesktop d;
  TStringList list;
  TRestState state;
  TPace pace;
  std::uint32_t now = c.clock;
  const std::string sound;
  const Hwnd ours = d.add(kHome, "ours");
  d.setForeground(ours);
  RefreshWindowList(list, d);
  auto tick = [&] { AdjusterTick(state, pace, now, TSnapSettings{8, false, sound}, list, d, d); };
  if (c.fromRest) {
    state = TRestState{{kHome.Left, kHome.Top}, true, {ours, kHome}, {ours, kHome}};
    now -= 2000;  // the last sign of the hand, long ago
    pace = TPace{S, PaceReason::AtRest, now};
    now += 2000;
  }

  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& s = c.steps[i];
    now += s.after;
    switch (s.hand) {
      case Hand::Still:
        break;
      case Hand::DragTo:
        d.setPrimaryButtonDown(true);
        d.setInMoveSizeLoop(ours, true);
        d.setRect(ours, s.to);
        break;
      case Hand::Press:
        d.setPrimaryButtonDown(true);
        d.setInMoveSizeLoop(ours, true);
        break;
      case Hand::Release:
        d.setPrimaryButtonDown(false);
        d.setInMoveSizeLoop(ours, false);
        break;
      case Hand::Flick:
        d.setRect(ours, s.to);
        break;
      case Hand::ButtonOnly:
        d.setPrimaryButtonDown(true);
        break;
      case Hand::Paused:
        break;  // the timer is stopped: the clock runs, and the resume ticks at once
    }
    tick();
    EXPECT_EQ(pace.Interval, s.interval) << "after step " << i;
    EXPECT_STREQ(NameOf(pace.Why), NameOf(s.why)) << "after step " << i;
  }
  EXPECT_EQ(d.intervals(), c.requests);
  for (const unsigned ms : d.intervals()) EXPECT_GE(ms, F) << "below the fast interval";
}

INSTANTIATE_TEST_SUITE_P(Cases, PaceTable, ::testing::ValuesIn(kPaceCases), NameOfRow{});

// One window, "ours", at kHome as the foreground window, and the adjuster's clock.
struct PaceRig {
  FakeDesktop d;
  TStringList list;
  TRestState state;
  TPace pace;
  const std::string sound;
  Hwnd ours = 0;
  std::uint32_t now;

  // At rest: a place judged long ago, or none yet, as at start.
  PaceRig(bool atRest, std::uint32_t clock) : now(clock) {
    ours = d.add(kHome, "ours");
    if (atRest) state = TRestState{{kHome.Left, kHome.Top}, true, {ours, kHome}, {ours, kHome}};
    d.setForeground(ours);
    RefreshWindowList(list, d);
  }
  void tick(std::uint32_t after) {
    now += after;
    AdjusterTick(state, pace, now, TSnapSettings{8, false, sound}, list, d, d);
  }
};

// A drop 5 px from the left edge ends at the edge whatever the pace: the table's drags snap.
TEST(Pace, TheDropInTheTableSnapsToTheEdge) {
  PaceRig rig(true, 5000);
  rig.d.setRect(rig.ours, kNearLeft);
  rig.tick(100);
  rig.tick(10);
  EXPECT_EQ(rig.d.rect(rig.ours), kSnapped);
  EXPECT_EQ(rig.d.intervals(), (std::vector<unsigned>{F}));
}

// The table's resize keeps the top-left and lands its right edge one past the screen's,
// the left edge where the hand left it.
TEST(Pace, TheResizeInTheTableSnapsItsRightEdgeAlone) {
  PaceRig rig(true, 5000);
  rig.d.setPrimaryButtonDown(true);
  rig.d.setInMoveSizeLoop(rig.ours, true);
  rig.d.setRect(rig.ours, kNearRight);
  rig.tick(100);
  rig.d.setPrimaryButtonDown(false);
  rig.d.setInMoveSizeLoop(rig.ours, false);
  rig.tick(10);
  EXPECT_EQ(rig.d.rect(rig.ours), (Rect{300, 300, 801, 550}));
  EXPECT_EQ(rig.d.intervals(), (std::vector<unsigned>{F}));
}

// --- What the pace asks of the desktop ------------------------------------------------------

using Op = FakeDesktop::Op;

TEST(Pace, ATickWithAPlaceWaitingOrInTheGraceAsksNothingAboutTheHand) {
  PaceRig rig(false, 1000);
  rig.d.setLogging(true);
  rig.tick(0);   // a new place
  rig.tick(10);  // judged
  rig.d.clearRecords();
  rig.tick(10);  // grace
  EXPECT_EQ(rig.d.calls(), (std::vector<FakeDesktop::Call>{{Op::ForegroundWindow, rig.ours},
                                                           {Op::WindowRect, rig.ours}}));
}

TEST(Pace, ARestingSlowTickAsksForTheButtonAfterTheTwoQueriesAndForTheLoopOnlyWhileItIsDown) {
  PaceRig rig(true, 10'000);
  rig.d.setLogging(true);
  rig.tick(0);
  EXPECT_EQ(rig.d.calls(), (std::vector<FakeDesktop::Call>{{Op::ForegroundWindow, rig.ours},
                                                           {Op::WindowRect, rig.ours},
                                                           {Op::PrimaryButtonDown, 0}}));
  rig.d.clearRecords();
  rig.d.setPrimaryButtonDown(true);
  rig.tick(100);
  EXPECT_EQ(rig.d.calls(), (std::vector<FakeDesktop::Call>{{Op::ForegroundWindow, rig.ours},
                                                           {Op::WindowRect, rig.ours},
                                                           {Op::PrimaryButtonDown, 0},
                                                           {Op::ForegroundWindow, rig.ours},
                                                           {Op::InMoveSizeLoop, rig.ours}}));
  EXPECT_EQ(rig.pace.Interval, S) << "a button held outside a move or size loop";
}

}  // namespace
}  // namespace kuvella
