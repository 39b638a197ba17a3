// How soon a real drop snaps: a fresh Kuvella at its slow pace, and one that has rested a
// while after a snap, both meet a pointer drag of Wine's notepad by the hand and snap its drop
// within a couple of fast ticks. Before the pace followed the hand, the first drop after start
// waited for a 300 ms tick and snapped 216 to 382 ms after the release.
#include <cstdio>
#include <memory>
#include <string>

#include "TestSupport.h"

namespace e2e {
namespace {

// Two fast ticks are 20 ms under Wine; a 300 ms tick, as before the pace followed the hand,
// snapped 216 to 382 ms after the release. The deadline lies between the two, nearer the slow
// side, with room for a shared, loaded machine; the latency itself is the benchmark's figure.
constexpr double kSnapDeadlineMs = 250;

class Pace : public RealHandTest {
 protected:

  // Wine's notepad, 500 x 350 at (300, 300), then Kuvella, left alone until the start's own
  // look at the foreground window is over and the adjuster has fallen back to its slow pace.
  HWND StartWithNotepad() {
    const HWND h = OpenNotepad(MakeRect(300, 300, 800, 650));
    Start();
    PumpFor(Millis{1000});
    return h;
  }

  // Drags the window by its caption for about 600 ms, in steps 50 ms apart, so that its
  // top-left ends at (left, top), and lets go at once at the last step. Returns the
  // milliseconds from the release to the snap to `snapped`.
  std::optional<double> DropAndTime(HWND h, int left, int top, const RECT& snapped,
                                    std::string& seen) {
    const std::optional<POINT> grab = CaptionPoint(h);
    if (!grab) {
      seen = "no caption found";
      return std::nullopt;
    }
    const RECT r = RectOf(h);
    const POINT to{grab->x + left - r.left, grab->y + top - r.top};
    std::string steps = "mousemove " + At(*grab) + " sleep 0.1 mousedown 1";
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
      const POINT p{grab->x + (to.x - grab->x) * i / kSteps, grab->y + (to.y - grab->y) * i / kSteps};
      steps += " sleep 0.05 mousemove " + At(p);
    }
    steps += " mouseup 1";
    ReleaseWatch watch(h, snapped);
    if (!Xdo(steps)) {
      seen = "xdotool did not finish";
      return std::nullopt;
    }
    const std::optional<double> ms = watch.Latency(Millis{3000});
    if (!ms) {
      // A line nearer than the screen edge would hold the window where it was dropped.
      seen = watch.Describe() + "; visible windows:";
      for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (IsWindowVisible(w)) seen += " " + ClassOf(w) + " " + ::testing::PrintToString(RectOf(w));
      }
    }
    return ms;
  }

  void ExpectQuickSnap(const char* which, const std::optional<double>& ms, const std::string& seen) {
    ASSERT_TRUE(ms) << which << ": " << seen;
    std::printf("[ measured ] %s: snapped %.1f ms after the release\n", which, *ms);
    RecordProperty(which, std::to_string(*ms));
    EXPECT_LE(*ms, kSnapDeadlineMs) << which;
  }
};

TEST_F(Pace, TheFirstDropAfterStartSnapsAtOnce) {
  const HWND h = StartWithNotepad();
  std::string seen;
  const auto ms = DropAndTime(h, 5, 320, MakeRect(0, 320, 500, 670), seen);
  ExpectQuickSnap("first drop", ms, seen);
}

TEST_F(Pace, ADropAfterFiveSecondsOfStillnessSnapsAtOnceAgain) {
  const HWND h = StartWithNotepad();
  std::string seen;
  const auto first = DropAndTime(h, 5, 320, MakeRect(0, 320, 500, 670), seen);
  ExpectQuickSnap("first drop", first, seen);

  // Nothing moves for 5 s: the adjuster has long fallen back to its slow pace.
  EXPECT_TRUE(StaysAt(h, MakeRect(0, 320, 500, 670), Millis{5000}));
  const auto again = DropAndTime(h, 5, 500, MakeRect(0, 500, 500, 850), seen);
  ExpectQuickSnap("drop after 5 s still", again, seen);
}

}  // namespace
}  // namespace e2e
