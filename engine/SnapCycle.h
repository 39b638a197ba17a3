#pragma once
// One snap tick: is the foreground window at rest, which lines lie nearest its edges, where
// does the per-axis rule put it, and the move with its sound. How often it runs is the
// pace's business (Pace.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Desktop.h"
#include "Lines.h"
#include "Program.h"
#include "WinList.h"

namespace kuvella {

// A window and its rectangle at some moment; Window 0: none yet.
struct TResting {
  Hwnd Window = 0;
  Rect Place{};
};

// Rest detection, one pair for all windows. A resize is measured from Rested, the window judged
// last and its rectangle there; Seen, the window and rectangle of the previous tick, tells a
// size still changing under the right or bottom border.
struct TRestState {
  Point LastTopLeft{0, 0};
  bool RestChecked = true;
  TResting Seen{};
  TResting Rested{};
};

// The settings a tick reads.
struct TSnapSettings {
  std::int32_t MagneticLevel;
  bool SoundEnable;
  const std::string& SoundFile;
  bool SnapResize = true;  // off: every resting place is judged as a move, by its top-left alone
  bool SnapCovered = false;     // on: every listed window's whole edges are lines, unseen ones too
  bool ResizeTogether = true;   // a resize carries the touching neighbours' facing edges along
  std::int32_t WindowGap = 0;   // pixels at 100 % left free where an edge snaps to a window
  std::int32_t ScreenGap = 0;   // pixels at 100 % left free where an edge snaps to a screen
};

// The edges a judgment may move. All four for a move, the window keeping its size; after a
// resize only those the user moved.
struct TFreeEdges {
  bool Left = true, Top = true, Right = true, Bottom = true;
  bool All() const { return Left && Top && Right && Bottom; }
  friend bool operator==(const TFreeEdges&, const TFreeEdges&) = default;
};

// The edges of `now` that differ from the same window's last resting place, when its size
// changed; all four when it did not, when all four changed, or when the window has no earlier
// resting place.
TFreeEdges FreeEdges(const TResting& rested, Hwnd h, const Rect& now);

// What one judgment learns of the windows it would move or size. Each is asked at most once
// whether it may be touched; one that did not answer is asked nothing more.
class TAskedWindows {
 public:
  explicit TAskedWindows(Desktop& desktop) : desktop_(desktop) {}
  bool MayTouch(Hwnd h);
  // What the window gave for the move or size just asked of it; nullopt when it did not answer
  // (what it gives then lands when it wakes).
  std::optional<Rect> Given(Hwnd h);

 private:
  struct Answer {
    Hwnd Window;
    Movability Why;
  };
  Answer* Find(Hwnd h);
  Desktop& desktop_;
  std::vector<Answer> answers_;
};

// The level in device pixels on a display of `dpi`: MagneticLevel counts pixels at 100 % scale
// (96 DPI), rounded as MulDiv rounds, halves away from zero. A DPI the desktop could not tell
// counts as 96.
std::int64_t ScaledLevel(std::int32_t level, int dpi);

// tmrWindowAdjusterTimer's body.
void SnapTick(TRestState& State, const TSnapSettings& Settings, const TStringList& WindowList,
              Desktop& desktop, Program& program);

// Copies nothing and cuts nothing: the path reaches the sound call whole.
inline void PlaySnapSound(Program& program, const std::string& FileName) {
  program.playSound(FileName);
}

}  // namespace kuvella
