#pragma once
// How often the adjuster looks: fast while the hand is at work, so that a drop snaps at once,
// and slow while everything rests, so that an idle desktop costs next to nothing. The interval
// follows the hand instead of staying at the fast one for good after the first snap.
#include <cstdint>

#include "Desktop.h"
#include "Program.h"
#include "SnapCycle.h"
#include "WinList.h"

namespace kuvella {

// 1 ms asks for the platform's floor: 10 ms under Wine, 10 to 16 ms on Windows.
constexpr unsigned kFastAdjusterInterval = 1;
// At most 10 looks a second at rest: a drag that lasts longer is seen while still under way,
// and a quicker flick snaps at most this plus two fast ticks after the release.
constexpr unsigned kSlowAdjusterInterval = 100;
// How long the adjuster stays fast after it last saw the hand at work: a hand that lets go
// and grabs again at once (a human needs 200 to 300 ms for that) is still met at full pace.
constexpr std::uint32_t kPaceGrace = 400;

enum class PaceReason : std::uint8_t {
  AtRest,      // slow
  PlaceWaits,  // the window moved (or was moved) and its place is not judged yet
  Held,        // the primary button holds a window in its move/size loop
  Grace,       // judged, but the hand was at work only a moment ago
};

struct TPace {
  unsigned Interval = kSlowAdjusterInterval;  // what the adjuster runs at now
  PaceReason Why = PaceReason::AtRest;
  std::uint32_t LastBusy = 0;  // the clock when the hand was last seen at work
};

// What a tick saw of the hand.
struct TTickSeen {
  bool PlaceWaits = false;
  bool Held = false;
};

// The pace after a tick that saw `seen` at `now` (milliseconds of a clock that wraps).
TPace NextPace(const TPace& pace, const TTickSeen& seen, std::uint32_t now);

// Whether the pace would stay fast for the grace alone, with no new sign of the hand.
bool InGrace(const TPace& pace, std::uint32_t now);

// tmrWindowAdjusterTimer's body: the snap tick, then the pace it calls for. The interval is
// requested only when it changes, after everything the tick itself did. The held button is
// asked about only when nothing else keeps the pace fast, so a resting tick in the grace asks
// no more than the snap tick does.
void AdjusterTick(TRestState& State, TPace& Pace, std::uint32_t now, const TSnapSettings& Settings,
                  const TStringList& WindowList, Desktop& desktop, Program& program);

}  // namespace kuvella
