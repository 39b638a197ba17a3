// Windows Kuvella may not touch, on the fake desktop: one whose thread does not answer, or that
// is left alone for another reason, has its resting place used up without a move or a sound,
// and one whose thread stops answering once asked gets its move when it wakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "FakeDesktop.h"
#include "SnapRig.h"

namespace kuvella {

namespace {

using Op = FakeDesktop::Op;

// With the sound on and its file there: a snap plays once.
struct Rig : SnapRig {
  Rig() { soundOn(); }
  std::size_t asked(Op op) const {
    return static_cast<std::size_t>(std::count_if(
        d.calls().begin(), d.calls().end(), [op](const FakeDesktop::Call& c) { return c.op == op; }));
  }
};

constexpr Rect kFar{200, 100, 500, 400};

// --- A table: why it may not be touched, and what its program did with it -----------------

struct UntouchableCase {
  const char* name;
  std::function<void(FakeDesktop&, Hwnd)> refuse;
  std::function<void(FakeDesktop&, Hwnd)> allow;
  Rect placed;  // where its program puts it, from kFar, 5 px from a screen edge
};

std::ostream& operator<<(std::ostream& os, const UntouchableCase& c) { return os << c.name; }

void Hang(FakeDesktop& d, Hwnd h) { d.hang(h); }
void Wake(FakeDesktop& d, Hwnd h) { d.wake(h); }
void LeaveAlone(FakeDesktop& d, Hwnd h) { d.setMovability(h, Movability::LeftAlone); }
void Allow(FakeDesktop& d, Hwnd h) { d.setMovability(h, Movability::Movable); }

const UntouchableCase kUntouchableCases[] = {
    {"a window that does not answer, moved near the left edge", Hang, Wake, {5, 100, 305, 400}},
    {"a window that does not answer, its right border near the right edge", Hang, Wake,
     {200, 100, 795, 400}},
    {"a window left alone, moved near the left edge", LeaveAlone, Allow, {5, 100, 305, 400}},
    {"a window left alone, its right border near the right edge", LeaveAlone, Allow,
     {200, 100, 795, 400}},
};

class SnapUntouchable : public ::testing::TestWithParam<UntouchableCase> {};

TEST_P(SnapUntouchable, IsJudgedOnceWithoutAMoveOrASoundAndSnapsAgainOnceItMayBeMoved) {
  const UntouchableCase& c = GetParam();
  Rig rig;
  const Hwnd ours = rig.foreground(kFar);
  rig.refresh();
  rig.ticks(3);
  rig.d.setLogging(true);

  c.refuse(rig.d, ours);
  rig.d.setRect(ours, c.placed);
  rig.ticks(30);
  EXPECT_EQ(rig.d.rect(ours), c.placed);
  EXPECT_TRUE(rig.d.moves().empty());
  EXPECT_TRUE(rig.d.sounds().empty());
  EXPECT_EQ(rig.asked(Op::ScreenSize), 1u) << "judged more than once";
  EXPECT_EQ(rig.asked(Op::Movability), 1u);
  EXPECT_EQ(rig.asked(Op::GivenRect), 0u);

  // It may be moved again: the place stays used up until its user moves it.
  c.allow(rig.d, ours);
  rig.ticks(10);
  EXPECT_EQ(rig.d.rect(ours), c.placed);
  EXPECT_TRUE(rig.d.moves().empty());
  rig.drag(ours, {4, 150, 304, 450});
  rig.ticks(3);
  EXPECT_EQ(rig.d.rect(ours), (Rect{0, 150, 300, 450}));
  EXPECT_EQ(rig.d.sounds().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapUntouchable, ::testing::ValuesIn(kUntouchableCases),
                         NameOfRow{});

// --- When it is asked -----------------------------------------------------------------------

TEST(SnapUntouchableAsked, OnlyAJudgmentThatWouldMoveTheWindowAsksWhetherItMay) {
  Rig rig;
  const Hwnd ours = rig.foreground(kFar);
  rig.d.hang(ours);
  rig.refresh();
  rig.d.setLogging(true);
  rig.ticks(10);  // judged at a place far from every line
  rig.d.setRect(ours, {200, 100, 600, 400});
  rig.ticks(10);  // a resize far from every line
  EXPECT_EQ(rig.asked(Op::ScreenSize), 2u);
  EXPECT_EQ(rig.asked(Op::Movability), 0u);
}

TEST(SnapUntouchableAsked, AWindowItsProgramMovesWhileItIsAskedIsJudgedWhereItWentInstead) {
  struct Case {
    const char* what;
    Rect placed;  // from kFar, 5 px from a screen edge
  };
  const Case cases[] = {{"a move", {5, 100, 305, 400}}, {"a resize", {200, 100, 795, 400}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    const Hwnd ours = rig.foreground(kFar);
    rig.refresh();
    rig.ticks(3);
    rig.d.setRect(ours, c.placed);
    rig.d.moveWhenAsked(ours, {300, 250, 500, 450});
    rig.ticks(10);
    EXPECT_EQ(rig.d.rect(ours), (Rect{300, 250, 500, 450})) << "taken back to where it was judged";
    EXPECT_TRUE(rig.d.moves().empty());
    EXPECT_TRUE(rig.d.sounds().empty());
  }
}

// --- A thread that stops answering once asked ------------------------------------------------

struct AfterProbeCase {
  const char* name;
  Rect placed;   // where its program puts it, from kFar
  Rect snapped;  // where the rule puts it
  std::size_t givenAsked;
};

std::ostream& operator<<(std::ostream& os, const AfterProbeCase& c) { return os << c.name; }

const AfterProbeCase kAfterProbeCases[] = {
    {"a move near the left edge", {5, 100, 305, 400}, {0, 100, 300, 400}, 0},
    {"a resize of the right border near the right edge", {200, 100, 795, 400},
     {200, 100, 801, 400}, 1},
};

class SnapHangsAfterTheProbe : public ::testing::TestWithParam<AfterProbeCase> {};

TEST_P(SnapHangsAfterTheProbe, IsAskedNothingMoreAndItsMoveLandsWhenItWakes) {
  const AfterProbeCase& c = GetParam();
  Rig rig;
  const Hwnd ours = rig.foreground(kFar);
  rig.refresh();
  rig.ticks(3);
  rig.d.setLogging(true);

  rig.d.hang(ours, true);
  rig.d.setRect(ours, c.placed);
  rig.ticks(30);
  EXPECT_EQ(rig.d.rect(ours), c.placed) << "moved by a thread that sleeps";
  EXPECT_EQ(rig.d.moves().size(), 1u);
  EXPECT_EQ(rig.d.sounds().size(), 1u);
  EXPECT_EQ(rig.asked(Op::Movability), 1u);
  EXPECT_EQ(rig.asked(Op::GivenRect), c.givenAsked) << "asked again once it did not answer";

  // It wakes and takes the move; that place is judged once, and the rule keeps it.
  rig.d.wake(ours);
  rig.ticks(10);
  EXPECT_EQ(rig.d.rect(ours), c.snapped);
  EXPECT_EQ(rig.d.moves().size(), 1u);
  EXPECT_EQ(rig.d.sounds().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapHangsAfterTheProbe, ::testing::ValuesIn(kAfterProbeCases),
                         NameOfRow{});

TEST(SnapResizeGiven, WhatAWindowGivesIsReadOnceItHasAnsweredAndIsNotJudgedAgain) {
  Rig rig;
  const Hwnd ours = rig.foreground(kFar);
  rig.d.setSizeLimits(ours, {100, 100}, {598, 600});
  rig.refresh();
  rig.ticks(3);
  rig.d.setLogging(true);
  rig.drag(ours, {200, 100, 795, 400});
  rig.ticks(30);
  EXPECT_EQ(rig.d.rect(ours), (Rect{200, 100, 798, 400}));
  EXPECT_EQ(rig.d.moves().size(), 1u);
  EXPECT_EQ(rig.asked(Op::GivenRect), 1u);
  EXPECT_EQ(rig.asked(Op::ScreenSize), 1u) << "what it gave was judged as a new place";
}

}  // namespace
}  // namespace kuvella
