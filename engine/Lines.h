#pragma once
// The lines a judgment offers the judged window's edges: the screens' edges, and the edges of
// the listed windows as the user sees them. Each listed window's rectangle is read once, into
// a table of targets; only the few lines within reach are then trimmed against the windows
// that lie above them now, nearest first.
#include <cstdint>
#include <optional>
#include <vector>

#include "Desktop.h"
#include "WinList.h"

namespace kuvella {

// Distances are kept in 64 bits so that no edge, however far out, overflows.
struct TDist {
  std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Where an edge lands from the line it takes: a left or top edge on it, a right or bottom edge
// one past it. A gap instead leaves exactly that many pixels free between edge and line.
struct TLanding {
  std::int32_t Near = 0, Far = 1;
};

inline TLanding Across(std::int32_t gap) { return gap > 0 ? TLanding{gap, -gap} : TLanding{}; }

// The gaps of a judgment, in the pixels of the judged window's display.
struct TGaps {
  std::int32_t Window = 0, Screen = 0;
};

// The nearest line found for each edge, how far the edge lies from it, and where the edge
// lands from it.
struct TNearest {
  TDist Dist;
  Rect Target;
  Rect Past{0, 0, 1, 1};
};

// If |A - B| < D: D := |A - B|, T := B.
void TakeIfNearer(std::int32_t A, std::int32_t B, std::int64_t& D, std::int32_t& T);

// Offers the edges of Other as candidate lines for the edges of Ours.
void UpdateNearest(TDist& Dist, Rect& Target, const Rect& Ours, const Rect& Other);

// Where a window's edges are measured: its visible frame when the desktop reports one.
Rect MeasuredRect(Desktop& desktop, Hwnd h, const Rect& windowRect);

// A listed window as one judgment sees it.
struct TTarget {
  Hwnd Window = 0;
  Rect Place{};               // measured as MeasuredRect measures it
  Rect WindowRect{};          // the window rectangle it was measured from
  std::optional<Sight> Seen;  // asked only of the windows whose lines or cover matter
  // Its place in the Z order now, counted from the top; negative: not asked, or gone.
  int ZPlace = -1;
  // Whether it lies along the judged window's vertical or horizontal edges, at one end of them
  // or the other, AnyInRange's bounds included: its own lines there may meet them, and it may
  // cover others' lines where they meet them.
  static constexpr std::uint8_t kAlongVertical = 1, kAlongHorizontal = 2;
  std::uint8_t Along = 0;
};

// Part of a line, [From, To). The overlap rule takes both ends in, as it does a window's span.
struct TStretch {
  std::int32_t From = 0, To = 0;
  friend bool operator==(const TStretch&, const TStretch&) = default;
};

// The overlap rule on what is left of `line` once covers are taken out of it: whether lo or
// hi, the judged window's two edges across the line, lies in an uncovered stretch. Only four
// points matter: each of lo and hi that lies on the line, and the point before it.
class TProbes {
 public:
  TProbes(TStretch line, std::int32_t lo, std::int32_t hi);
  bool WouldCover(TStretch c) const { return (Over(c) & ~covered_) != 0; }
  void Cover(TStretch c) { covered_ = static_cast<std::uint8_t>(covered_ | Over(c)); }
  bool Meets() const { return (usable_ & ~covered_) != 0; }

 private:
  std::uint8_t Over(TStretch c) const;
  std::int64_t at_[4];  // lo, lo - 1, hi, hi - 1
  std::uint8_t usable_ = 0, covered_ = 0;
};

// The same for a whole set of covers.
bool MeetsUncovered(TStretch line, const std::vector<TStretch>& covers, std::int32_t lo,
                    std::int32_t hi);

// Whether the user sees the target now; asked of the desktop once per judgment.
bool SeenNow(TTarget& t, Desktop& desktop);

// The nearest line within `reach` for each edge of Ours, the screens' edges first. With
// `everyEdge` each listed window offers its whole edges, seen or not; without it a window the
// user does not see offers nothing, and a line counts only along the stretches that no seen
// window above it covers. A screen's line is landed `gaps.Screen` inside, a window's facing
// edge `gaps.Window` off; an edge aligned with the same side takes no gap. With `table` the
// listed windows as read are kept there.
TNearest NearestLines(const Rect& Ours, Hwnd ours, const TStringList& WindowList,
                      Desktop& desktop, std::int64_t reach, bool everyEdge, const TGaps& gaps,
                      std::vector<TTarget>* table = nullptr);

}  // namespace kuvella
