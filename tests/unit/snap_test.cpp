// The snap tick on the fake desktop: where windows end up, what is played, what is asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "CaseName.h"
#include "FakeDesktop.h"
#include "RangeUtil.h"
#include "SnapRig.h"
#include "SnapCycle.h"
#include "WinList.h"

namespace kuvella {

namespace {

using Rig = SnapRig;

// Grows a visible frame by per-side border widths into the window rectangle: frame (5, 100, 405,
// 400) with 7, 0, 7, 7 gives (-2, 100, 412, 407).
Rect Inflate(Rect r, Rect inset) {
  return {r.Left - inset.Left, r.Top - inset.Top, r.Right + inset.Right, r.Bottom + inset.Bottom};
}

// --- The classic geometry, 800 x 600, level 8 unless a row says otherwise -----------------

struct SnapCase {
  const char* name;
  // The window rectangle ours starts at.
  Rect ours;
  std::vector<Rect> listed;  // other windows, topmost first, below the foreground window
  Rect afterEvaluation;      // where the first evaluation puts the window
  int moves;                 // moves in all, until it stays put
  // The snap distance; rows with 0 or a negative level set it, and the rest use 8.
  std::int32_t level = 8;
};

// Prints only the row's name, so gtest reports the row by name.
std::ostream& operator<<(std::ostream& os, const SnapCase& c) { return os << c.name; }

// Level 8 counts inclusively: left 8 snaps to 0, left 9 stays. A right or bottom edge ends one
// past the line it snaps to, so a window flush with the right edge at 800 goes to 801 and left
// 401, then stays there, one move in all; a top or left edge lands on its line.
const SnapCase kSnapCases[] = {
    {"a window 5 px from the left edge moves flush to it, its own list entry skipped",
     {5, 100, 405, 400}, {}, {0, 100, 400, 400}, 1},
    {"a window 5 px beyond the left edge moves to left 0", {-5, 100, 395, 400}, {},
     {0, 100, 400, 400}, 1},
    {"a window 5 px below the top edge moves to top 0", {100, 5, 500, 305}, {},
     {100, 0, 500, 300}, 1},
    {"a window flush with the right edge moves one pixel past it, once", {400, 100, 800, 400}, {},
     {401, 100, 801, 400}, 1},
    {"a window flush with the bottom edge moves to top 301", {100, 300, 500, 600}, {},
     {100, 301, 500, 601}, 1},
    {"a window 4 px short of the right edge ends one pixel past it", {396, 100, 796, 400}, {},
     {401, 100, 801, 400}, 1},
    {"a window near a corner moves on both axes at once", {5, 5, 405, 305}, {},
     {0, 0, 400, 300}, 1},
    {"a distance equal to the level is within range", {8, 100, 408, 400}, {},
     {0, 100, 400, 400}, 1},
    {"a distance one past the level is out of range", {9, 100, 409, 400}, {},
     {9, 100, 409, 400}, 0},
    {"a window far from every edge stays", {100, 100, 500, 400}, {}, {100, 100, 500, 400}, 0},
    {"a 792 px window at distances 3 and 5 goes to the nearer left", {3, 100, 795, 400}, {},
     {0, 100, 792, 400}, 1},
    {"a 792 px window at distances 4 and 4 goes left on the tie", {4, 100, 796, 400}, {},
     {0, 100, 792, 400}, 1},
    {"a 792 px window at distances 6 and 2 goes right to 9 and stays", {6, 100, 798, 400}, {},
     {9, 100, 801, 400}, 1},
    {"the screen edge beats a window edge at the same distance",
     {5, 100, 405, 400}, {{10, 300, 500, 550}}, {0, 100, 400, 400}, 1},
    {"a tall window does not see a short one beside it", {100, 100, 400, 500},
     {{405, 200, 700, 300}}, {100, 100, 400, 500}, 0},
    {"a short window snaps its left edge to a tall one's right edge", {405, 200, 700, 300},
     {{100, 100, 400, 500}}, {400, 200, 695, 300}, 1},
    {"a right edge 5 px short of another's left edge ends one past it", {100, 200, 395, 500},
     {{400, 100, 700, 550}}, {106, 200, 401, 500}, 1},
    {"a window directly below another aligns its left on the tie and keeps its top",
     {104, 300, 504, 500}, {{100, 0, 500, 300}}, {100, 300, 500, 500}, 1},
    {"a window directly above another and touching it aligns its left and overlaps by one",
     {104, 100, 504, 300}, {{100, 300, 500, 500}}, {100, 101, 500, 301}, 1},
    {"within one window the same-side edge beats the opposite edge at the same distance",
     {100, 200, 500, 400}, {{95, 150, 105, 450}}, {95, 200, 495, 400}, 1},
    {"a bottom edge 4 px above another's top ends one past it", {100, 100, 400, 296},
     {{100, 300, 400, 500}}, {100, 105, 400, 301}, 1},
    {"a window beside another lines its top up with the other's top", {300, 105, 600, 405},
     {{100, 100, 300, 400}}, {300, 100, 600, 400}, 1},
    {"of two windows at equal distance the one higher in Z order wins (A first)",
     {100, 200, 500, 400}, {{0, 100, 95, 500}, {105, 150, 300, 450}}, {95, 200, 495, 400}, 1},
    {"of two windows at equal distance the one higher in Z order wins (B first)",
     {100, 200, 500, 400}, {{105, 150, 300, 450}, {0, 100, 95, 500}}, {105, 200, 505, 400}, 1},
    {"at level 0 a window flush with the left edge stays", {0, 100, 400, 400}, {},
     {0, 100, 400, 400}, 0, 0},
    {"at level 0 a window flush with the right edge moves to 401 once", {400, 100, 800, 400}, {},
     {401, 100, 801, 400}, 1, 0},
    {"at a negative level a window flush with the right edge stays", {400, 100, 800, 400}, {},
     {400, 100, 800, 400}, 0, -1},
    {"at a negative level a window flush with the left edge stays", {0, 100, 400, 400},
     {{400, 100, 700, 400}}, {0, 100, 400, 400}, 0, -5},
};

// EveryEdge: the classic desktop with SnapCovered=1, which must give today's lines exactly.
enum class Flavour { Classic, ZeroInsetsReported, EveryEdge };

// Each row runs under each flavour, three times in all.
class SnapGeometry : public ::testing::TestWithParam<std::tuple<SnapCase, Flavour>> {};

TEST_P(SnapGeometry, ComesToRestWhereTheRulePutsIt) {
  const auto& [c, flavour] = GetParam();
  Rig rig;
  rig.level = c.level;
  // With zero insets reported by the fake desktop, the same rows must give the same places.
  if (flavour == Flavour::ZeroInsetsReported) rig.d.setReportZeroInsets(true);
  // snapCovered is on only in the EveryEdge flavour.
  rig.snapCovered = flavour == Flavour::EveryEdge;
  for (const Rect& r : c.listed) rig.d.add(r, "other");
  const Hwnd ours = rig.foreground(c.ours);
  rig.refresh();

  rig.tick();
  EXPECT_EQ(rig.d.rect(ours), c.ours) << "the first tick at a new place only remembers it";
  // The second tick finds the place unchanged and evaluates it.
  rig.tick();
  EXPECT_EQ(rig.d.rect(ours), c.afterEvaluation) << "after the first evaluation";
  if (c.moves > 0) {
    ASSERT_FALSE(rig.d.moves().empty());
    // A move records left, top, width and height; the width and height come from the starting
    // rectangle, so a snap here never resizes.
    EXPECT_EQ(rig.d.moves().front(),
              (FakeDesktop::Move{ours, c.afterEvaluation.Left, c.afterEvaluation.Top,
                                 c.ours.Right - c.ours.Left, c.ours.Bottom - c.ours.Top}))
        << "moved with its size unchanged";
  }
  // The moved-to place is remembered and evaluated in turn; the total below catches a second move
  // from there.
  rig.ticks(6);
  EXPECT_EQ(rig.d.rect(ours), c.afterEvaluation) << "the evaluation at its new place";
  EXPECT_EQ(rig.d.moves().size(), static_cast<std::size_t>(c.moves));
}

// Gives each of the three runs of a row its own test name by putting the flavour in front.
struct SnapGeometryName {
  std::string operator()(const ::testing::TestParamInfo<std::tuple<SnapCase, Flavour>>& p) const {
    const Flavour f = std::get<1>(p.param);
    const char* prefix = f == Flavour::Classic              ? "classic_"
                         : f == Flavour::ZeroInsetsReported ? "zero_insets_"
                                                            : "every_edge_";
    return prefix + CaseName(std::get<0>(p.param).name);
  }
};

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapGeometry,
    ::testing::Combine(::testing::ValuesIn(kSnapCases),
                       ::testing::Values(Flavour::Classic, Flavour::ZeroInsetsReported,
                                         Flavour::EveryEdge)),
    SnapGeometryName{});

// --- Resting places, the interval and the sound -------------------------------------------

TEST(SnapRest, AWindowThatWillNotMoveIsTriedOnceWithOneSound) {
  Rig rig;
  rig.soundOn();
  const Hwnd ours = rig.foreground({5, 100, 405, 400});
  // The stuck window ignores the move, so it stays 5 px from the left edge on every later tick.
  rig.d.setStuck(ours, true);
  rig.refresh();
  // Fifty ticks at the same unmoved place: one try and one sound in all.
  rig.ticks(50);
  EXPECT_EQ(rig.d.moves().size(), 1u);
  EXPECT_EQ(rig.d.sounds().size(), 1u);
}

TEST(SnapRest, APlaceEvaluatedWithoutAMoveIsNotEvaluatedAgain) {
  Rig rig;
  // The neighbour's left edge at 600 lies 205 px from the right edge of ours at 395, out of range.
  const Hwnd n = rig.d.add({600, 100, 700, 550}, "neighbour");
  const Hwnd ours = rig.foreground({100, 200, 395, 500});
  rig.refresh();
  // Remembered, then evaluated without a move.
  rig.ticks(2);
  ASSERT_TRUE(rig.d.moves().empty());
  rig.d.setRect(n, {400, 100, 700, 550});  // would now draw ours 5 px to the right
  // The place is unchanged, so it is not evaluated again and the moved neighbour is never seen.
  rig.ticks(10);
  EXPECT_EQ(rig.d.rect(ours), (Rect{100, 200, 395, 500}));
}

struct SoundCase {
  const char* name;
  bool enable;
  // Missing adds nothing to the fake desktop; File and Directory add the path as a file or as a
  // directory.
  enum { Missing, File, Directory } kind;
  // Whether the snap is expected to play the file.
  bool plays;
};

std::ostream& operator<<(std::ostream& os, const SoundCase& c) { return os << c.name; }

class SnapSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SnapSound, PlaysOnlyWhenOnAndTheFileExists) {
  const SoundCase& c = GetParam();
  Rig rig;
  rig.soundEnable = c.enable;
  rig.soundFile = "C:\\Tools\\snap.wav";
  if (c.kind == SoundCase::File) rig.d.addFile(rig.soundFile);
  if (c.kind == SoundCase::Directory) rig.d.addDirectory(rig.soundFile);
  const Hwnd ours = rig.foreground({5, 100, 405, 400});
  rig.refresh();
  // Two ticks: remember (5, 100), then evaluate and move to the left edge.
  rig.ticks(2);
  EXPECT_EQ(rig.d.rect(ours), (Rect{0, 100, 400, 400})) << "the move happens in any case";
  // When it plays, exactly the configured path is handed over, once.
  EXPECT_EQ(rig.d.sounds(),
            c.plays ? std::vector<std::string>{rig.soundFile} : std::vector<std::string>{});
}

const SoundCase kSoundCases[] = {
    {"sound on and the file exists: it plays", true, SoundCase::File, true},
    {"sound on and the file is missing: silence", true, SoundCase::Missing, false},
    {"sound on and the path names a directory: silence", true, SoundCase::Directory, false},
    {"sound off and the file exists: silence", false, SoundCase::File, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, SnapSound, ::testing::ValuesIn(kSoundCases), NameOfRow{});

TEST(SnapSound, AnEvaluationThatMovesNothingPlaysNothing) {
  Rig rig;
  rig.soundEnable = true;
  rig.soundFile = "snap.wav";
  rig.d.addFile(rig.soundFile);
  // Far from every edge: evaluated without a move.
  rig.foreground({100, 100, 500, 400});
  rig.refresh();
  rig.ticks(4);
  EXPECT_TRUE(rig.d.sounds().empty());
  // No move means no sound, and the tick asks for no interval either.
  EXPECT_TRUE(rig.d.intervals().empty());
}

TEST(SnapSound, ALongSoundPathIsHandedOverWhole) {
  Rig rig;
  rig.soundEnable = true;
  rig.soundFile = "C:\\" + std::string(296, 'd') + ".wav";  // 303 characters
  rig.d.addFile(rig.soundFile);
  rig.foreground({5, 100, 405, 400});
  rig.refresh();
  rig.ticks(2);
  ASSERT_EQ(rig.d.sounds().size(), 1u);
  // The path arrives unshortened, all 303 characters.
  EXPECT_EQ(rig.d.sounds()[0], rig.soundFile);
}

TEST(SnapInterval, TheTickAsksForNoIntervalItIsThePacesToDecide) {
  Rig rig;
  const Hwnd a = rig.foreground({100, 100, 500, 400});
  rig.refresh();
  rig.ticks(4);
  rig.d.setRect(a, {5, 100, 405, 400});
  rig.ticks(2);
  // 4 px short of both the right and the bottom edge: a second snap, on both axes.
  rig.d.setRect(a, {396, 300, 796, 596});
  rig.ticks(2);
  // Two moves, one per new place, and still no interval requested by the tick.
  EXPECT_EQ(rig.d.moves().size(), 2u);
  EXPECT_TRUE(rig.d.intervals().empty());
}

TEST(SnapOrder, MoveThenTheFileTestThenTheSound) {
  Rig rig;
  rig.soundEnable = true;
  rig.soundFile = "snap.wav";
  rig.d.addFile(rig.soundFile);
  rig.foreground({5, 100, 405, 400});
  rig.refresh();
  // The first tick only remembers; logging starts after it, so the log holds the evaluating tick
  // alone.
  rig.tick();
  rig.d.setLogging(true);
  rig.tick();
  std::vector<FakeDesktop::Op> effects;
  // Only the effects are kept; the queries between them are dropped.
  for (const FakeDesktop::Call& c : rig.d.calls()) {
    if (c.op == FakeDesktop::Op::MoveWindow || c.op == FakeDesktop::Op::SetAdjusterInterval ||
        c.op == FakeDesktop::Op::FileExists || c.op == FakeDesktop::Op::PlaySound) {
      effects.push_back(c.op);
    }
  }
  // The move comes first, then the file test, then the sound; no interval is asked for.
  EXPECT_EQ(effects, (std::vector<FakeDesktop::Op>{FakeDesktop::Op::MoveWindow,
                                                   FakeDesktop::Op::FileExists,
                                                   FakeDesktop::Op::PlaySound}));
}

TEST(SnapOrder, ATickThatDoesNotEvaluateReadsOnlyTheForegroundWindow) {
  Rig rig;
  // Five listed windows, whose rectangles an evaluation would read.
  for (int i = 0; i < 5; ++i) rig.d.add({10 * i, 0, 10 * i + 100, 100}, "other");
  const Hwnd ours = rig.foreground({300, 300, 700, 550});
  rig.refresh();
  rig.d.setLogging(true);
  rig.tick();  // a new place: remembered
  rig.ticks(2);  // evaluated, then nothing
  rig.d.clearRecords();
  rig.tick();  // evaluated place: nothing
  // Every call must be the foreground query, the rectangle of ours or the screen size.
  for (const FakeDesktop::Call& c : rig.d.calls()) {
    EXPECT_TRUE(c.op == FakeDesktop::Op::ForegroundWindow ||
                (c.op == FakeDesktop::Op::WindowRect && c.arg == ours) ||
                c.op == FakeDesktop::Op::ScreenSize)
        << FakeDesktop::opName(c.op) << " in a tick that does not evaluate";
  }
  // Only ours had its rectangle read, and only once.
  EXPECT_EQ(rig.d.rectQueries(), 1u);
}

TEST(SnapOrder, ATickThatDoesNotEvaluateAsksForTheForegroundWindowAndItsRectangleAlone) {
  Rig rig;
  rig.d.add({10, 0, 110, 100}, "other");
  const Hwnd ours = rig.foreground({300, 300, 700, 550});
  rig.refresh();
  // The whole log of a tick that does not evaluate: the foreground window, then its rectangle,
  // nothing else.
  const std::vector<FakeDesktop::Call> twoQueries{{FakeDesktop::Op::ForegroundWindow, ours},
                                                   {FakeDesktop::Op::WindowRect, ours}};
  rig.d.setLogging(true);
  rig.tick();  // a new place: remembered
  EXPECT_EQ(rig.d.calls(), twoQueries) << "remembering a new place";
  rig.tick();  // evaluated
  rig.d.clearRecords();
  rig.tick();
  EXPECT_EQ(rig.d.calls(), twoQueries) << "at a place already evaluated";
}

TEST(SnapOrder, AnEvaluatingTickReadsTheScreenSize) {
  Rig rig;
  rig.foreground({300, 300, 700, 550});
  rig.refresh();
  rig.tick();
  rig.d.setLogging(true);
  rig.tick();
  const auto& calls = rig.d.calls();
  // Exactly one screen size read in the evaluating tick.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const FakeDesktop::Call& c) { return c.op == FakeDesktop::Op::ScreenSize; }),
            1);
}

// --- The user's hand: a held window, Shift, a maximised or minimised window ----------------

struct HeldCase {
  const char* name;
  // Turns the hold on or off for the given window; the first row ignores the window.
  void (*hold)(FakeDesktop&, Hwnd, bool);
};

std::ostream& operator<<(std::ostream& os, const HeldCase& c) { return os << c.name; }

const HeldCase kHeldCases[] = {
    {"the primary button is down", [](FakeDesktop& d, Hwnd, bool on) { d.setPrimaryButtonDown(on); }},
    {"the window is in a move or size loop",
     [](FakeDesktop& d, Hwnd h, bool on) { d.setInMoveSizeLoop(h, on); }},
};

class SnapHeld : public ::testing::TestWithParam<HeldCase> {};

TEST_P(SnapHeld, AWindowStillHeldIsNotAtRestAndSnapsAtTheFirstTickAfterTheRelease) {
  Rig rig;
  rig.ticks(1);
  const Hwnd ours = rig.foreground({5, 100, 405, 400});
  rig.refresh();
  GetParam().hold(rig.d, ours, true);
  rig.ticks(20);  // a long pause mid-drag
  EXPECT_TRUE(rig.d.moves().empty()) << "moved under the held pointer";
  GetParam().hold(rig.d, ours, false);
  rig.tick();
  EXPECT_EQ(rig.d.rect(ours), (Rect{0, 100, 400, 400})) << "the drop is not judged at once";
  // More ticks add no second move once it rests at the edge.
  rig.ticks(5);
  EXPECT_EQ(rig.d.moves().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapHeld, ::testing::ValuesIn(kHeldCases), NameOfRow{});

TEST(SnapHeld, ShiftHeldAtRestUsesThePlaceUpWithoutAMove) {
  Rig rig;
  const Hwnd ours = rig.foreground({5, 100, 405, 400});
  rig.refresh();
  rig.d.setShiftDown(true);
  // With Shift down, the place (5, 100) is taken as rest without a move.
  rig.ticks(3);
  rig.d.setShiftDown(false);
  rig.ticks(10);
  EXPECT_TRUE(rig.d.moves().empty()) << "the place was judged again once Shift was let go";
  EXPECT_TRUE(rig.d.intervals().empty());

  rig.d.setRect(ours, {3, 200, 403, 500});  // moved again without Shift
  rig.ticks(2);
  // 3 px from the left edge: it snaps again once Shift is up.
  EXPECT_EQ(rig.d.rect(ours), (Rect{0, 200, 400, 500}));
}

struct ShowCase {
  const char* name;
  WindowShow show;
  Rect rect;  // as the window manager reports it
};

std::ostream& operator<<(std::ostream& os, const ShowCase& c) { return os << c.name; }

// The maximised rectangle lies 4 px beyond each edge, in range at level 8, so only its show state
// keeps it put.
const ShowCase kShowCases[] = {
    {"a maximised window reaching 4 px past every screen edge", WindowShow::Maximized,
     {-4, -4, 804, 604}},
    {"a minimised window parked off the screen", WindowShow::Minimized,
     {-32000, -32000, -31840, -31973}},
};

class SnapShow : public ::testing::TestWithParam<ShowCase> {};

TEST_P(SnapShow, IsNeverMovedAndSnapsAgainOnceRestoredAndMoved) {
  const ShowCase& c = GetParam();
  Rig rig;
  const Hwnd ours = rig.foreground(c.rect);
  rig.d.setShowState(ours, c.show);
  rig.refresh();
  // Ten ticks under the show state, and no move.
  rig.ticks(10);
  EXPECT_TRUE(rig.d.moves().empty());

  rig.d.setShowState(ours, WindowShow::Normal);
  // Restored and placed 6 px from the left edge, the window snaps to 0 within two ticks.
  rig.d.setRect(ours, {6, 100, 406, 400});
  rig.ticks(2);
  EXPECT_EQ(rig.d.rect(ours), (Rect{0, 100, 400, 400}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapShow, ::testing::ValuesIn(kShowCases), NameOfRow{});

TEST(SnapState, TheStartPlaceIsTakenAsEvaluated) {
  // A window whose top-left is (0, 0) never moves when evaluated (both near sides are at 0),
  // so whether it is evaluated shows only in what the tick asks: an evaluation reads the
  // rectangle of every listed window.
  Rig rig;
  // Three listed windows, whose rectangles an evaluation reads.
  for (int i = 0; i < 3; ++i) rig.d.add({100 + i, 100, 300, 300}, "listed");
  const Hwnd a = rig.foreground({0, 0, 796, 500});
  rig.refresh();
  rig.d.clearRecords();
  rig.ticks(20);
  EXPECT_EQ(rig.d.rectQueries(), 20u) << "one query per tick: nothing evaluated";
  // The start place counts as remembered and already evaluated.
  EXPECT_EQ(rig.state.LastTopLeft, (Point{0, 0}));
  EXPECT_TRUE(rig.state.RestChecked);

  // B is added after the refresh and serves only to show another top-left for one tick.
  const Hwnd b = rig.d.add({300, 300, 700, 550}, "B");
  rig.d.setForeground(b);
  rig.tick();
  rig.d.setForeground(a);
  // Back at A, (0, 0) is a new place again and is remembered.
  rig.tick();
  rig.d.clearRecords();
  rig.tick();
  // The evaluating tick reads A's rectangle and the three listed ones, four queries.
  EXPECT_GT(rig.d.rectQueries(), 3u) << "evaluated once another top-left has been seen";
  EXPECT_TRUE(rig.state.RestChecked);
  // Left at 0 and right 4 px short of 800: the left side, at distance 0, wins, so there is no
  // move.
  EXPECT_TRUE(rig.d.moves().empty());
}

TEST(SnapState, AWindowActivatedWhereItLiesIsEvaluatedAtItsSecondTick) {
  Rig rig;
  rig.foreground({300, 300, 700, 550});
  // B is added after ours, 5 px from the left edge.
  const Hwnd b = rig.d.add({5, 100, 405, 400}, "B");
  rig.refresh();
  rig.ticks(3);
  ASSERT_TRUE(rig.d.moves().empty());
  rig.d.setForeground(b);
  rig.tick();
  EXPECT_TRUE(rig.d.moves().empty()) << "the first tick only remembers (5, 100)";
  // Its second tick at (5, 100) evaluates it and snaps it to the left edge.
  rig.tick();
  EXPECT_EQ(rig.d.rect(b), (Rect{0, 100, 400, 400}));
}

TEST(SnapState, AWindowActivatedAtTheRememberedTopLeftIsNotEvaluated) {
  Rig rig;
  rig.foreground({300, 300, 700, 550});
  const Hwnd b = rig.d.add({300, 300, 796, 550}, "B");  // 4 px short of the right edge
  rig.refresh();
  rig.ticks(3);
  rig.d.setForeground(b);
  // B's top-left equals the one remembered from ours, so it is taken as the same place and not
  // evaluated.
  rig.ticks(10);
  EXPECT_TRUE(rig.d.moves().empty());
}

TEST(SnapState, SwitchedOffResizingByTheRightOrBottomBorderCausesNoEvaluation) {
  Rig rig;
  rig.snapResize = false;
  const Hwnd a = rig.foreground({300, 300, 700, 550});
  rig.refresh();
  rig.ticks(3);
  // Right and bottom borders dragged to 4 and 3 px short of the edges while the top-left stays at
  // (300, 300).
  rig.d.setRect(a, {300, 300, 796, 597});
  rig.ticks(10);
  EXPECT_TRUE(rig.d.moves().empty());
}

struct DisturbCase {
  const char* name;
  enum { NoForeground, RectFails, ForegroundClosed } how;
};

std::ostream& operator<<(std::ostream& os, const DisturbCase& c) { return os << c.name; }

class SnapDisturbed : public ::testing::TestWithParam<DisturbCase> {};

TEST_P(SnapDisturbed, ATickWithoutAForegroundRectangleChangesNothing) {
  const DisturbCase& c = GetParam();
  Rig rig;
  const Hwnd a = rig.foreground({5, 100, 405, 400});
  rig.refresh();
  rig.tick();  // watching (5, 100)
  ASSERT_EQ(rig.state.LastTopLeft, (Point{5, 100}));
  // Remembered but not yet evaluated.
  ASSERT_FALSE(rig.state.RestChecked);

  Hwnd stand_in = 0;
  switch (c.how) {
    case DisturbCase::NoForeground: rig.d.setForeground(0); break;
    case DisturbCase::RectFails: rig.d.setRectFails(a, true); break;
    // The foreground handle is left naming a window that no longer exists.
    case DisturbCase::ForegroundClosed:
      stand_in = rig.d.add({5, 100, 405, 400}, "stand-in");
      rig.d.setForeground(stand_in);
      rig.d.remove(stand_in);
      break;
  }
  // Three ticks without a usable rectangle leave the state as it was.
  rig.ticks(3);
  EXPECT_TRUE(rig.d.moves().empty());
  EXPECT_EQ(rig.state.LastTopLeft, (Point{5, 100}));
  EXPECT_FALSE(rig.state.RestChecked);

  rig.d.setRectFails(a, false);
  rig.d.setForeground(a);
  // (5, 100) was remembered before the disturbance, so this single tick evaluates and snaps.
  rig.tick();
  EXPECT_EQ(rig.d.rect(a), (Rect{0, 100, 400, 400})) << "the rest seen before goes on";
}

const DisturbCase kDisturbCases[] = {
    {"no foreground window", DisturbCase::NoForeground},
    {"the foreground window's rectangle query fails", DisturbCase::RectFails},
    {"the foreground window has been closed", DisturbCase::ForegroundClosed},
};
INSTANTIATE_TEST_SUITE_P(Cases, SnapDisturbed, ::testing::ValuesIn(kDisturbCases), NameOfRow{});

TEST(SnapDisturbed, AForegroundWindowClosedDuringTheEvaluationIsLeftAlone) {
  Rig rig;
  rig.soundEnable = true;
  rig.soundFile = "snap.wav";
  rig.d.addFile(rig.soundFile);
  const Hwnd a = rig.foreground({5, 100, 405, 400});
  rig.refresh();
  rig.tick();
  rig.d.closeAfterQueries(a, 1);  // the tick's first query is answered, then it is gone
  rig.tick();
  // Gone before it could be moved: no move, interval or sound.
  EXPECT_TRUE(rig.d.moves().empty());
  EXPECT_TRUE(rig.d.intervals().empty());
  EXPECT_TRUE(rig.d.sounds().empty());
}

struct GoneCase {
  const char* name;
  bool closed;  // else: still there, its rectangle query fails
};

std::ostream& operator<<(std::ostream& os, const GoneCase& c) { return os << c.name; }

class SnapListedGone : public ::testing::TestWithParam<GoneCase> {};

TEST_P(SnapListedGone, IsSkippedAndTheWindowsAfterItStillCount) {
  const GoneCase& c = GetParam();
  Rig rig;
  // X, nearer than B, is listed first; then it goes.
  const Hwnd x = rig.d.add({397, 100, 700, 550}, "X");
  // B's left edge at 400 is 5 px from the right edge of ours; X's at 397 is 2 px away, nearer.
  rig.d.add({400, 100, 700, 550}, "B");
  // A zero-size window the refresh leaves out, so the list holds X, B and ours.
  rig.d.add({0, 0, 0, 0}, "never listed");
  const Hwnd ours = rig.foreground({100, 200, 395, 500});
  rig.refresh();
  ASSERT_EQ(rig.list.Count(), 3);
  if (c.closed) {
    rig.d.remove(x);
  } else {
    rig.d.setRectFails(x, true);
  }
  rig.ticks(2);
  // Right 395 is 5 px short of B's left edge at 400 and ends one past it, at 401, moving the
  // window whole by 6.
  EXPECT_EQ(rig.d.rect(ours), (Rect{106, 200, 401, 500})) << "snapped to B, not to X";
}

const GoneCase kGoneCases[] = {
    {"a listed window closed since the refresh", true},
    {"a listed window whose rectangle query fails", false},
};
INSTANTIATE_TEST_SUITE_P(Cases, SnapListedGone, ::testing::ValuesIn(kGoneCases), NameOfRow{});

TEST(SnapListed, AWindowOpenedSinceTheRefreshIsNoCandidate) {
  Rig rig;
  const Hwnd ours = rig.foreground({100, 200, 395, 500});
  rig.refresh();
  // Added after the refresh, so it is not in the list and not snapped to.
  rig.d.add({400, 100, 700, 550}, "new");
  rig.ticks(2);
  EXPECT_EQ(rig.d.rect(ours), (Rect{100, 200, 395, 500}));
  rig.refresh();
  // Moved down 1 px, so the place is new and is evaluated again with the refreshed list.
  rig.d.setRect(ours, {100, 201, 395, 501});
  rig.ticks(2);
  EXPECT_EQ(rig.d.rect(ours), (Rect{106, 201, 401, 501})) << "after the next refresh";
}

TEST(SnapSettings, ALevelChangeTakesEffectAtTheNextEvaluation) {
  Rig rig;
  // Left 20 px from the edge, beyond level 8.
  const Hwnd a = rig.foreground({20, 100, 420, 400});
  rig.refresh();
  rig.ticks(2);
  EXPECT_TRUE(rig.d.moves().empty());
  // Raised to 30 while the place is already evaluated.
  rig.level = 30;
  rig.ticks(5);
  EXPECT_TRUE(rig.d.moves().empty()) << "the place is already evaluated";
  // 1 px to the right makes a new place, and 21 is within 30, so it goes to 0.
  rig.d.setRect(a, {21, 100, 421, 400});
  rig.ticks(2);
  EXPECT_EQ(rig.d.rect(a), (Rect{0, 100, 400, 400}));
}

// --- Modern desktops: invisible borders, cloaked windows, more displays --------------------

constexpr Rect kWin10Borders{7, 0, 7, 7};
constexpr Rect kNoBorders{0, 0, 0, 0};

// A visible frame and the border widths around it; the window rectangle is Inflate(frame, inset).
struct FramedWindow {
  Rect frame;
  Rect inset;
};

struct FrameCase {
  const char* name;
  FramedWindow ours;
  std::vector<FramedWindow> listed;
  Rect frameAfter;  // where the visible frame of ours lands
};

std::ostream& operator<<(std::ostream& os, const FrameCase& c) { return os << c.name; }

// Edges are measured on frames: a frame right at 795 goes to 801, so the window's right goes from
// 802 to 808. A frame top at 300 below a frame bottom at 295 lands on 295.
const FrameCase kFrameCases[] = {
    {"7 px borders: the visible left edge lands on the screen's left edge",
     {{5, 100, 405, 400}, kWin10Borders}, {}, {0, 100, 400, 400}},
    {"7 px borders: the visible right edge ends one past the screen's right edge",
     {{395, 100, 795, 400}, kWin10Borders}, {}, {401, 100, 801, 400}},
    {"7 px borders: the visible bottom edge ends one past the screen's bottom edge",
     {{100, 195, 500, 596}, kWin10Borders}, {}, {100, 200, 500, 601}},
    {"7 px borders: the visible top edge lands on the screen's top edge",
     {{100, 5, 500, 305}, kWin10Borders}, {}, {100, 0, 500, 300}},
    {"7 px borders: a visible right edge ends one past a neighbour's visible left edge",
     {{100, 200, 395, 500}, kWin10Borders}, {{{400, 100, 700, 550}, kWin10Borders}},
     {106, 200, 401, 500}},
    {"7 px borders: a visible left edge lands on a neighbour's visible right edge",
     {{405, 200, 700, 300}, kWin10Borders}, {{{100, 100, 400, 500}, kWin10Borders}},
     {400, 200, 695, 300}},
    {"7 px borders: a visible top edge lands on the visible bottom of the window above",
     {{100, 300, 500, 500}, kWin10Borders}, {{{100, 0, 500, 295}, kWin10Borders}},
     {100, 295, 500, 495}},
    {"7 px borders next to a neighbour without borders", {{100, 200, 395, 500}, kWin10Borders},
     {{{400, 100, 700, 550}, kNoBorders}}, {106, 200, 401, 500}},
    {"7 px borders far from every line stay", {{100, 100, 500, 400}, kWin10Borders},
     {{{600, 100, 700, 550}, kWin10Borders}}, {100, 100, 500, 400}},
};

class SnapFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SnapFrames, EdgesAreMeasuredOnTheVisibleFrameAndTheWindowMovesWithIt) {
  const FrameCase& c = GetParam();
  Rig rig;
  // Other windows are given as frames and added as their window rectangles.
  for (const FramedWindow& w : c.listed) {
    const Hwnd h = rig.d.add(Inflate(w.frame, w.inset), "other");
    rig.d.setFrameInset(h, w.inset);
  }
  const Rect before = Inflate(c.ours.frame, c.ours.inset);
  const Hwnd ours = rig.foreground(before);
  rig.d.setFrameInset(ours, c.ours.inset);
  rig.refresh();
  rig.ticks(2);
  // The expected window rectangle is the expected frame grown by the insets of ours.
  const Rect expected = Inflate(c.frameAfter, c.ours.inset);
  EXPECT_EQ(rig.d.rect(ours), expected);
  rig.ticks(6);
  EXPECT_EQ(rig.d.rect(ours), expected) << "it stays at its new place";
  // At most one move, since rows far from every line make none.
  EXPECT_LE(rig.d.moves().size(), 1u);
  for (const FakeDesktop::Move& m : rig.d.moves()) {
    // Width and height are checked against the whole window rectangle, borders included.
    EXPECT_EQ(m.width, before.Right - before.Left) << "the window keeps its size";
    EXPECT_EQ(m.height, before.Bottom - before.Top);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapFrames, ::testing::ValuesIn(kFrameCases), NameOfRow{});

TEST(SnapFrames, RestIsDetectedOnTheWindowRectangleTopLeft) {
  Rig rig;
  const Hwnd ours = rig.foreground({-2, 100, 412, 407});  // frame (5, 100, 405, 400)
  rig.d.setFrameInset(ours, kWin10Borders);
  rig.refresh();
  rig.tick();
  // The remembered top-left is the window rectangle's (-2, 100), not the frame's (5, 100).
  EXPECT_EQ(rig.state.LastTopLeft, (Point{-2, 100}));
}

TEST(SnapCloaked, ACloakedWindowOffersNoLines) {
  struct Row {
    const char* name;
    bool cloaked;
    Rect after;
  } const rows[] = {
      {"a cloaked neighbour is not snapped to", true, {100, 200, 395, 500}},
      {"the same neighbour uncloaked is", false, {106, 200, 401, 500}},
  };
  // A fresh rig per row, so the two rows share no state.
  for (const Row& r : rows) {
    Rig rig;
    const Hwnd n = rig.d.add({400, 100, 700, 550}, "neighbour");
    rig.d.setCloaked(n, r.cloaked);
    const Hwnd ours = rig.foreground({100, 200, 395, 500});
    rig.refresh();
    rig.ticks(2);
    EXPECT_EQ(rig.d.rect(ours), r.after) << r.name;
  }
}

struct DisplayCase {
  const char* name;
  std::vector<Rect> displays;
  Rect ours;
  std::vector<Rect> listed;
  Rect after;
};

std::ostream& operator<<(std::ostream& os, const DisplayCase& c) { return os << c.name; }

// In the far-edge row, right 1595 is 5 px short of the display's 1600 and ends at 1601, the window
// moving from 1000 to 1006. In the tie row, top 5 is as far from the primary top 0 as from the
// display's top 10, and the primary screen wins.
const DisplayCase kDisplayCases[] = {
    {"a second display to the right offers its far edge", {{800, 0, 1600, 600}},
     {1000, 100, 1595, 400}, {}, {1006, 100, 1601, 400}},
    {"a second display to the right offers its near edge", {{800, 0, 1600, 600}},
     {805, 100, 1205, 400}, {}, {800, 100, 1200, 400}},
    {"the primary screen's edge beats a display's edge at the same distance",
     {{-800, 10, 0, 610}}, {-3, 5, 397, 305}, {}, {0, 0, 400, 300}},
    {"a display's edge beats a listed window's edge at the same distance",
     {{800, 0, 1600, 600}}, {1000, 100, 1595, 400}, {{1200, 50, 1590, 450}},
     {1006, 100, 1601, 400}},
    {"without a second display a window on no screen snaps to nothing there", {},
     {1000, 100, 1595, 400}, {}, {1000, 100, 1595, 400}},
};

class SnapDisplays : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(SnapDisplays, OtherDisplaysOfferTheirEdges) {
  const DisplayCase& c = GetParam();
  Rig rig;
  for (const Rect& r : c.displays) rig.d.addDisplay(r);
  for (const Rect& r : c.listed) rig.d.add(r, "other");
  const Hwnd ours = rig.foreground(c.ours);
  rig.refresh();
  // Remember, then evaluate.
  rig.ticks(2);
  EXPECT_EQ(rig.d.rect(ours), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapDisplays, ::testing::ValuesIn(kDisplayCases), NameOfRow{});

// --- The pieces under the tick -------------------------------------------------------------

TEST(TakeIfNearer, ReplacesOnlyOnAStrictlySmallerDistance) {
  // In the first row, |13 - 10| = 3 is below 5, so d becomes 3 and t becomes 13. The extreme row
  // needs the 64-bit distance 4294967295 between INT32_MIN and INT32_MAX.
  struct Row {
    const char* name;
    std::int32_t a, b;
    // Starting distance; afterwards the row expects dAfter in it and the taken line tAfter.
    std::int64_t d;
    std::int64_t dAfter;
    std::int32_t tAfter;
  } const rows[] = {
      {"nearer replaces", 10, 13, 5, 3, 13},
      {"equal keeps", 10, 15, 5, 5, -1},
      {"farther keeps", 10, 30, 5, 5, -1},
      {"distance is absolute", 10, 7, 5, 3, 7},
      {"extreme values do not overflow", INT32_MIN, INT32_MAX, INT64_MAX, 4294967295LL,
       INT32_MAX},
  };
  for (const Row& r : rows) {
    std::int64_t d = r.d;
    // -1 marks that no line was taken.
    std::int32_t t = -1;
    TakeIfNearer(r.a, r.b, d, t);
    EXPECT_EQ(d, r.dAfter) << r.name;
    EXPECT_EQ(t, r.tAfter) << r.name;
  }
}

// True when any value lies in the closed range from the lower to the upper bound; a lower bound
// above the upper one holds nothing.
TEST(AnyInRange, BothBoundsIncludedAndNoValuesMeansFalse) {
  struct Row {
    const char* name;
    bool result;
    bool expected;
  } const rows[] = {
      {"a value on the lower bound", AnyInRange({5, 100}, 5, 9), true},
      {"a value on the upper bound", AnyInRange({100, 9}, 5, 9), true},
      {"values on both sides but none inside", AnyInRange({4, 10}, 5, 9), false},
      {"no values", AnyInRange({}, INT32_MIN, INT32_MAX), false},
      {"an empty range", AnyInRange({7}, 9, 5), false},
  };
  for (const Row& r : rows) EXPECT_EQ(r.result, r.expected) << r.name;
}

TEST(UpdateNearest, ASpanInsideOursOffersNoSideLinesButTheReverseDoes) {
  const Rect ours{100, 100, 400, 500};
  {
    // Starting distances of 1000, farther than any line here.
    TDist dist{1000, 1000, 1000, 1000};
    // -1 marks a side that got no line.
    Rect target{-1, -1, -1, -1};
    // The other window's vertical span, 200 to 300, lies inside ours, 100 to 500.
    UpdateNearest(dist, target, ours, {405, 200, 700, 300});
    EXPECT_EQ(target.Left, -1) << "a span strictly inside ours offers no left or right line";
    EXPECT_EQ(target.Right, -1);
  }
  {
    TDist dist{1000, 1000, 1000, 1000};
    Rect target{-1, -1, -1, -1};
    // Spanning 50 to 600, it covers the height of ours, so its left edge 405 is offered for the
    // right edge of ours at distance 5.
    UpdateNearest(dist, target, ours, {405, 50, 700, 600});
    EXPECT_EQ(target.Right, 405) << "a span around ours offers the opposite edge";
    EXPECT_EQ(dist.Right, 5);
  }
}

}  // namespace
}  // namespace kuvella
