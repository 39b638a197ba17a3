#include "Pace.h"

namespace kuvella {

bool InGrace(const TPace& pace, std::uint32_t now) {
  return pace.Interval == kFastAdjusterInterval && now - pace.LastBusy < kPaceGrace;
}

TPace NextPace(const TPace& pace, const TTickSeen& seen, std::uint32_t now) {
  if (seen.PlaceWaits) return {kFastAdjusterInterval, PaceReason::PlaceWaits, now};
  if (seen.Held) return {kFastAdjusterInterval, PaceReason::Held, now};
  if (InGrace(pace, now)) return {kFastAdjusterInterval, PaceReason::Grace, pace.LastBusy};
  return {kSlowAdjusterInterval, PaceReason::AtRest, pace.LastBusy};
}

namespace {

// A button held on the foreground window's caption or border before it has moved: the move
// that follows is then seen from its first step.
bool HandHolds(Desktop& desktop) {
  if (!desktop.primaryButtonDown()) return false;
  const Hwnd h = desktop.foregroundWindow();
  return h != 0 && desktop.inMoveSizeLoop(h);
}

}  // namespace

void AdjusterTick(TRestState& State, TPace& Pace, std::uint32_t now, const TSnapSettings& Settings,
                  const TStringList& WindowList, Desktop& desktop, Program& program) {
  SnapTick(State, Settings, WindowList, desktop, program);
  // A place not yet judged covers a window that moved at this tick, one held still mid-drag
  // (it is judged only once let go), and the place a snap has just moved it to.
  TTickSeen seen{!State.RestChecked, false};
  if (!seen.PlaceWaits && !InGrace(Pace, now)) seen.Held = HandHolds(desktop);
  const TPace next = NextPace(Pace, seen, now);
  if (next.Interval != Pace.Interval) program.setAdjusterInterval(next.Interval);
  Pace = next;
}

}  // namespace kuvella
