#pragma once
// One snap tick: is the foreground window at rest, which lines lie nearest its edges, where
// does the per-axis rule put it, and the move with its sound. How often it runs is the
// pace's business (Pace.h).
#include <cstdint>
#include <string>

#include "Desktop.h"
#include "Program.h"
#include "WinList.h"

namespace kuvella {

// Distances are kept in 64 bits so that no edge, however far out, overflows.
struct TDist {
  std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Rest detection, one pair for all windows.
struct TRestState {
  Point LastTopLeft{0, 0};
  bool RestChecked = true;
};

// The settings a tick reads.
struct TSnapSettings {
  std::int32_t MagneticLevel;
  bool SoundEnable;
  const std::string& SoundFile;
};

// If |A - B| < D: D := |A - B|, T := B.
void TakeIfNearer(std::int32_t A, std::int32_t B, std::int64_t& D, std::int32_t& T);

// Offers the edges of Other as candidate lines for the edges of Ours.
void UpdateNearest(TDist& Dist, Rect& Target, const Rect& Ours, const Rect& Other);

// tmrWindowAdjusterTimer's body.
void SnapTick(TRestState& State, const TSnapSettings& Settings, const TStringList& WindowList,
              Desktop& desktop, Program& program);

// Copies nothing and cuts nothing: the path reaches the sound call whole.
inline void PlaySnapSound(Program& program, const std::string& FileName) {
  program.playSound(FileName);
}

}  // namespace kuvella
