// Another program whose window thread stops answering for 10 s right after it has placed its
// window near an edge (tests/win32/busy): Kuvella keeps answering its own messages, a close
// ends it at once, and the window is not moved behind its program's back.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "TestSupport.h"

namespace e2e {
namespace {

// The figures a user would notice: a main window that takes longer to answer looks hung, and a
// close that takes longer looks ignored.
constexpr Millis kAnswers{200};
constexpr Millis kCloseEnds{1000};
// How long Kuvella's answers are watched once the program is busy: several judgments' worth.
constexpr Millis kWatched{2000};
constexpr unsigned kBusyMs = 10000;
// A window that wakes takes what was asked of it meanwhile within a few of its messages.
constexpr Millis kSettles{1000};

enum : UINT { kPlace = WM_APP + 1, kPlaceAndSleep, kPlaceThenSleepOnce };

constexpr RECT kStart{300, 300, 700, 600};
constexpr RECT kNearLeft{6, 200, 406, 500};
constexpr RECT kOnLeft{0, 200, 400, 500};

std::string BusyWindowExe() {
  const char* exe = std::getenv("KUVELLA_BUSY_WINDOW");
  return exe != nullptr ? WindowsPath(exe) : std::string();
}

ULONGLONG Now() { return GetTickCount64(); }

// The busy program, ended with the object.
class BusyProgram {
 public:
  BusyProgram()
      : program_(("\"" + BusyWindowExe() + "\" " + std::to_string(kStart.left) + " " +
                  std::to_string(kStart.top) + " " + std::to_string(kStart.right) + " " +
                  std::to_string(kStart.bottom) + " " + std::to_string(kBusyMs))
                     .c_str(),
                 "KuvellaBusyWindow") {}
  HWND hwnd() const { return program_.hwnd(); }
  void Post(UINT what, const RECT& r) const {
    PostMessageA(hwnd(), what, MAKEWPARAM(r.left, r.top), MAKELPARAM(r.right, r.bottom));
  }
  // "asleep" while its thread is busy, "awake" once it is back. Read without a message.
  bool WaitState(const char* state, Millis deadline) const {
    return WaitUntil([&] {
      char title[64] = {};
      GetWindowTextA(hwnd(), title, sizeof title);
      return std::string(title) == state;
    }, deadline);
  }

 private:
  WineProgram program_;
};

struct BusyCase {
  const char* name;
  UINT how;
  RECT placed;     // where the program puts its window before it gets busy
  bool stays;      // its window must be where it put it once it wakes
};

void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }

class BusyWindow : public KuvellaTest, public ::testing::WithParamInterface<BusyCase> {
 protected:
  void Report(const std::string& line) {
    RecordProperty(GetParam().name, line);
    std::fprintf(stderr, "[ busy     ] %s: %s\n", GetParam().name, line.c_str());
  }
};

TEST_P(BusyWindow, KuvellaAnswersClosesAtOnceAndLeavesTheWindowAlone) {
  const BusyCase& c = GetParam();
  ASSERT_FALSE(BusyWindowExe().empty()) << "KUVELLA_BUSY_WINDOW is not set: run through ctest";
  BusyProgram program;
  Kuvella& k = Start();

  // While it answers, its window snaps like any other, and rests there judged.
  program.Post(kPlace, kNearLeft);
  ASSERT_TRUE(WaitForRect(program.hwnd(), kOnLeft)) << "it is " << Text(RectOf(program.hwnd()));
  ASSERT_TRUE(StaysAt(program.hwnd(), kOnLeft, Millis{500}));

  program.Post(c.how, c.placed);
  ASSERT_TRUE(program.WaitState("asleep", kDeadline)) << "the program never got busy";

  // Kuvella's main window answers all along, as Windows would ask it.
  unsigned slowest = 0;
  bool answered = true;
  const ULONGLONG watchEnd = Now() + kWatched.count();
  while (answered && Now() < watchEnd) {
    const ULONGLONG asked = Now();
    DWORD_PTR result = 0;
    answered = SendMessageTimeoutA(k.Main(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswers.count(),
                                   &result) != 0;
    slowest = std::max(slowest, static_cast<unsigned>(Now() - asked));
    PumpFor(Millis{20});
  }

  const ULONGLONG closed = Now();
  PostMessageA(k.Main(), WM_CLOSE, 0, 0);
  const bool endedInTime = k.WaitExit(kCloseEnds);
  // However long it really takes, for the report.
  if (!endedInTime) k.WaitExit(Millis{kBusyMs + kDeadline.count()});
  const auto closeTook = static_cast<unsigned>(Now() - closed);

  EXPECT_TRUE(answered) << "the main window did not answer within " << kAnswers.count() << " ms";
  EXPECT_TRUE(endedInTime) << "the close took " << closeTook << " ms";
  if (!k.Running()) {
    EXPECT_EQ(0u, k.ExitCode());
  }

  ASSERT_TRUE(program.WaitState("awake", Millis{kBusyMs + kDeadline.count()}));
  const bool stayed = StaysAt(program.hwnd(), c.placed, kSettles);
  Report("answers " + std::string(answered ? "all" : "not all") + " within " +
         std::to_string(kAnswers.count()) + " ms (slowest " + std::to_string(slowest) +
         " ms), close took " + std::to_string(closeTook) + " ms, placed " + Text(c.placed) +
         ", awake at " + Text(RectOf(program.hwnd())));
  if (c.stays) {
    EXPECT_TRUE(stayed) << "moved once the program woke: " << Text(RectOf(program.hwnd()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hangs, BusyWindow,
    ::testing::Values(
        BusyCase{"BusyRightAfterPlacingItNearAnEdge", kPlaceAndSleep, {5, 100, 405, 400}, true},
        BusyCase{"BusyRightAfterResizingItByItsRightBorder", kPlaceAndSleep,
                 {0, 200, 1275, 500}, true},
        // The move may land when it wakes: the window was judged at that place, and nobody
        // could drag it away meanwhile.
        BusyCase{"BusyOnceItHasAnsweredTheProbe", kPlaceThenSleepOnce, {5, 100, 405, 400},
                 false}),
    [](const ::testing::TestParamInfo<BusyCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace e2e
