#include "SnapCycle.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kuvella {

namespace {

std::int64_t Abs64(std::int64_t v) { return v < 0 ? -v : v; }

// hi - lo in 32-bit two's complement: what the window manager's own arithmetic gives for
// edges anywhere, far out ones included.
std::int32_t Wrapped(std::int32_t hi, std::int32_t lo) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo));
}

std::int32_t WrappedSum(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

bool SameSize(const Rect& a, const Rect& b) {
  return Wrapped(a.Right, a.Left) == Wrapped(b.Right, b.Left) &&
         Wrapped(a.Bottom, a.Top) == Wrapped(b.Bottom, b.Top);
}

}  // namespace

TAskedWindows::Answer* TAskedWindows::Find(Hwnd h) {
  for (Answer& a : answers_) {
    if (a.Window == h) return &a;
  }
  return nullptr;
}

bool TAskedWindows::MayTouch(Hwnd h) {
  if (const Answer* a = Find(h)) return a->Why == Movability::Movable;
  answers_.push_back({h, desktop_.movability(h)});
  return answers_.back().Why == Movability::Movable;
}

std::optional<Rect> TAskedWindows::Given(Hwnd h) {
  Answer* a = Find(h);
  if (a != nullptr && a->Why == Movability::NotAnswering) return std::nullopt;
  const std::optional<Rect> given = desktop_.givenRect(h);
  if (!given) {
    if (a == nullptr) {
      answers_.push_back({h, Movability::NotAnswering});
    } else {
      a->Why = Movability::NotAnswering;
    }
  }
  return given;
}

std::int64_t ScaledLevel(std::int32_t level, int dpi) {
  if (dpi <= 0) dpi = 96;
  const std::int64_t product = std::int64_t{level} * dpi;
  return (product >= 0 ? product + 48 : product - 48) / 96;
}

TFreeEdges FreeEdges(const TResting& rested, Hwnd h, const Rect& now) {
  const Rect& was = rested.Place;
  if (rested.Window == 0 || rested.Window != h || SameSize(was, now)) return {};
  const TFreeEdges moved{now.Left != was.Left, now.Top != was.Top, now.Right != was.Right,
                         now.Bottom != was.Bottom};
  return moved.All() ? TFreeEdges{} : moved;
}

namespace {

enum class Axis : std::uint8_t { Horizontal, Vertical };

std::int32_t NearEdge(const Rect& r, Axis a) { return a == Axis::Horizontal ? r.Left : r.Top; }
std::int32_t Extent(const Rect& r, Axis a) {
  return a == Axis::Horizontal ? Wrapped(r.Right, r.Left) : Wrapped(r.Bottom, r.Top);
}

// Rest test: a resting place is judged once, at the second tick that finds the window there,
// and only once the user has let go of it.
bool JudgeNow(TRestState& State, const Point& P, Desktop& desktop, Hwnd h) {
  if (P != State.LastTopLeft) {
    State.LastTopLeft = P;
    State.RestChecked = false;
    return false;
  }
  if (State.RestChecked) return false;
  // A pause mid-drag is no rest: the place is judged at the first tick after the release.
  if (desktop.primaryButtonDown() || desktop.inMoveSizeLoop(h)) return false;
  State.RestChecked = true;  // before anything is decided: one attempt per resting place
  return true;
}

// A resize by the right or bottom border keeps the top-left: the same window's change of size
// makes a new resting place of its own, judged once the size stops changing. Another window
// at the remembered top-left does not. True when it ends the tick.
bool NewSizeWatched(TRestState& State, Hwnd h, const Rect& r, bool snapResize, Desktop& desktop) {
  const TResting seen = std::exchange(State.Seen, TResting{h, r});
  if (!snapResize || seen.Window != h || SameSize(seen.Place, r)) return false;
  if (!desktop.hasSizingBorder(h)) return false;
  State.LastTopLeft = Point{r.Left, r.Top};
  State.RestChecked = false;
  return true;
}

// The per-axis rule: the new near-edge coordinate. The near side wins ties; the far side puts
// the far edge, which lies one past the window's last pixel, one past the line (or a gap
// before it). nullopt: the window is gone.
template <class ExtentFn>
std::optional<std::int32_t> RuleFor(Axis a, const TNearest& n, const Rect& Ours,
                                    std::int64_t Level, ExtentFn extent) {
  const bool horizontal = a == Axis::Horizontal;
  const std::int64_t nearDist = horizontal ? n.Dist.Left : n.Dist.Top;
  const std::int64_t farDist = horizontal ? n.Dist.Right : n.Dist.Bottom;
  const bool nearIn = nearDist <= Level;
  const bool farIn = farDist <= Level;
  if (nearIn && (!farIn || nearDist <= farDist)) {
    const std::int64_t v = std::int64_t{NearEdge(n.Target, a)} + NearEdge(n.Past, a);
    if (v < INT32_MIN || v > INT32_MAX) return NearEdge(Ours, a);
    return static_cast<std::int32_t>(v);
  }
  if (!farIn) return NearEdge(Ours, a);
  const std::optional<std::int32_t> e = extent(a);
  if (!e) return std::nullopt;
  const std::int32_t farLine = horizontal ? n.Target.Right : n.Target.Bottom;
  const std::int32_t farPast = horizontal ? n.Past.Right : n.Past.Bottom;
  const std::int64_t v = std::int64_t{farLine} - *e + farPast;
  if (v < INT32_MIN || v > INT32_MAX) return NearEdge(Ours, a);
  return static_cast<std::int32_t>(v);
}

// The move: the per-axis rule on each axis, the window keeping its size. Where it is put is
// what a later resize of it is measured from.
bool MoveWhole(TRestState& State, const TNearest& nearest, const Rect& Ours, const Rect& window,
               std::int64_t Level, Desktop& desktop, TAskedWindows& asked, Hwnd ours) {
  // The extent is read afresh, from the visible frame when the edges were measured on one.
  const bool framed = Ours != window;
  auto extent = [&](Axis a) -> std::optional<std::int32_t> {
    if (framed) return Extent(Ours, a);
    const std::optional<Rect> r = desktop.windowRect(ours);
    if (!r) return std::nullopt;
    return Extent(*r, a);
  };
  const std::optional<std::int32_t> frameX = RuleFor(Axis::Horizontal, nearest, Ours, Level, extent);
  if (!frameX) return false;
  const std::optional<std::int32_t> frameY = RuleFor(Axis::Vertical, nearest, Ours, Level, extent);
  if (!frameY) return false;
  // Back from the frame to the window rectangle (no offset on a classic desktop).
  const std::int32_t X = Wrapped(*frameX, Wrapped(Ours.Left, window.Left));
  const std::int32_t Y = Wrapped(*frameY, Wrapped(Ours.Top, window.Top));
  if (X == window.Left && Y == window.Top) return false;
  // One that may not be touched has its place used up all the same, as a drop with Shift.
  if (!asked.MayTouch(ours)) return false;

  // The window is read again at this moment: one gone by now is left alone, and one its
  // program moved while it was being judged is judged at its new place instead. Nothing waits
  // for the move to land: where it puts the window is judged again once it is there.
  const std::optional<Rect> now = desktop.windowRect(ours);
  if (!now || *now != window) return false;
  const std::int32_t width = Extent(*now, Axis::Horizontal), height = Extent(*now, Axis::Vertical);
  desktop.moveWindow(ours, X, Y, width, height);
  State.Rested = TResting{ours, Rect{X, Y, WrappedSum(X, width), WrappedSum(Y, height)}};
  return true;
}

// The per-edge rule of a resize: a free edge within the level lands on its line, a right or
// bottom edge one past it (or a gap off it), as the per-axis rule puts them; every other edge
// stays.
Rect RuleFor(const TFreeEdges& free, const TNearest& n, const Rect& Ours, std::int64_t Level) {
  auto edge = [&](bool isFree, std::int64_t dist, std::int32_t line, std::int32_t at,
                  std::int32_t past) -> std::int32_t {
    if (!isFree || dist > Level) return at;
    const std::int64_t v = std::int64_t{line} + past;
    if (v < INT32_MIN || v > INT32_MAX) return at;
    return static_cast<std::int32_t>(v);
  };
  const Rect to{edge(free.Left, n.Dist.Left, n.Target.Left, Ours.Left, n.Past.Left),
                edge(free.Top, n.Dist.Top, n.Target.Top, Ours.Top, n.Past.Top),
                edge(free.Right, n.Dist.Right, n.Target.Right, Ours.Right, n.Past.Right),
                edge(free.Bottom, n.Dist.Bottom, n.Target.Bottom, Ours.Bottom, n.Past.Bottom)};
  // Edges that would meet or cross leave the window as it is.
  if (to.Right <= to.Left || to.Bottom <= to.Top) return Ours;
  return to;
}

// The resize: only the free edges move, each by what the rule gives it. The window may refuse
// the size; what it gives is taken as this resting place, so that it is not asked again. A
// window that stops answering before it has given anything is read when it lands instead,
// as a new resting place.
bool ResizeFreeEdges(TRestState& State, const TFreeEdges& free, const TNearest& n,
                     const Rect& Ours, const Rect& window, std::int64_t Level, Desktop& desktop,
                     TAskedWindows& asked, Hwnd h) {
  const Rect frame = RuleFor(free, n, Ours, Level);
  // Back from the frame to the window rectangle, edge by edge.
  const Rect to{Wrapped(window.Left, Wrapped(Ours.Left, frame.Left)),
                Wrapped(window.Top, Wrapped(Ours.Top, frame.Top)),
                Wrapped(window.Right, Wrapped(Ours.Right, frame.Right)),
                Wrapped(window.Bottom, Wrapped(Ours.Bottom, frame.Bottom))};
  if (to == window) return false;
  if (!asked.MayTouch(h)) return false;
  if (desktop.windowRect(h) != window) return false;  // moved meanwhile: judged there anew
  desktop.moveWindow(h, to.Left, to.Top, Extent(to, Axis::Horizontal), Extent(to, Axis::Vertical));
  if (const std::optional<Rect> given = asked.Given(h)) {
    State.LastTopLeft = Point{given->Left, given->Top};
    State.Seen = State.Rested = TResting{h, *given};
  }
  return true;
}

// Whether a listed window's facing edge touched ours: it lay within a pixel of it, or of the
// gap a snap leaves, and the two windows' extents along the edge overlapped (more than a
// corner). `between` is the pixels between the two edges, negative where they overlap.
bool Touches(std::int64_t between, std::int32_t gap, std::int32_t lo, std::int32_t hi,
             std::int32_t otherLo, std::int32_t otherHi) {
  const bool near = Abs64(between) <= 1 || Abs64(between - gap) <= 1;
  return near && std::max(lo, otherLo) < std::min(hi, otherHi);
}

// Neighbours follow a resize: each listed window whose facing edge touched a moved edge of
// ours at our last resting place moves that edge by as much as ours moved from there. Its
// other edges stay, a neighbour's neighbour stays, and each is asked once: what it gives is
// kept. `was` and `now` are our window rectangles at rest and now, `atRest` our frame at rest.
// Only a target follows: a window the user does not see, where unseen windows offer no lines,
// stays. A judged window Kuvella may not touch carries none along, as a drop with Shift.
void FollowNeighbours(const TFreeEdges& free, const Rect& was, const Rect& now,
                      const Rect& atRest, std::vector<TTarget>& targets, std::int32_t gap,
                      bool everyEdge, Desktop& desktop, TAskedWindows& asked, Hwnd ours) {
  const std::int64_t dLeft = free.Left ? std::int64_t{now.Left} - was.Left : 0;
  const std::int64_t dTop = free.Top ? std::int64_t{now.Top} - was.Top : 0;
  const std::int64_t dRight = free.Right ? std::int64_t{now.Right} - was.Right : 0;
  const std::int64_t dBottom = free.Bottom ? std::int64_t{now.Bottom} - was.Bottom : 0;
  if (dLeft == 0 && dTop == 0 && dRight == 0 && dBottom == 0) return;
  const Rect& a = atRest;
  for (TTarget& t : targets) {
    const Rect& f = t.Place;
    std::int64_t left = t.WindowRect.Left, top = t.WindowRect.Top, right = t.WindowRect.Right,
                 bottom = t.WindowRect.Bottom;
    bool follows = false;
    // A side edge's extent runs from top to bottom, a top or bottom edge's from left to right.
    auto follow = [&](std::int64_t delta, std::int64_t between, bool sideEdge, std::int64_t& edge) {
      if (delta == 0) return;
      const bool touches = sideEdge ? Touches(between, gap, a.Top, a.Bottom, f.Top, f.Bottom)
                                    : Touches(between, gap, a.Left, a.Right, f.Left, f.Right);
      if (!touches) return;
      edge += delta;
      follows = true;
    };
    follow(dRight, std::int64_t{f.Left} - a.Right, true, left);
    follow(dLeft, std::int64_t{a.Left} - f.Right, true, right);
    follow(dBottom, std::int64_t{f.Top} - a.Bottom, false, top);
    follow(dTop, std::int64_t{a.Top} - f.Bottom, false, bottom);
    if (!follows) continue;
    // A neighbour the move would leave with no width or height, or beyond the coordinates,
    // stays whole.
    if (right <= left || bottom <= top) continue;
    if (left < INT32_MIN || top < INT32_MIN || right > INT32_MAX || bottom > INT32_MAX) continue;
    if (right - left > INT32_MAX || bottom - top > INT32_MAX) continue;
    if (!everyEdge && !SeenNow(t, desktop)) continue;
    if (desktop.showState(t.Window) != WindowShow::Normal) continue;
    if (!desktop.hasSizingBorder(t.Window)) continue;
    if (!asked.MayTouch(ours)) return;  // asked once, and only once a neighbour would follow
    if (!asked.MayTouch(t.Window)) continue;
    // Like every move, asked without waiting: a neighbour that is slow to answer gets its size
    // once it wakes, and what it gives is its own business.
    desktop.moveWindow(t.Window, static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                       static_cast<std::int32_t>(right - left),
                       static_cast<std::int32_t>(bottom - top));
  }
}

// The settings give a length in pixels at 100 %; the judged window's display scales it as
// Windows would for a program that is not DPI aware.
std::int32_t ScaledGap(std::int32_t gap, int dpi) {
  const std::int64_t v = ScaledLevel(gap, dpi);
  return v <= 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(v, INT32_MAX));
}

}  // namespace

void SnapTick(TRestState& State, const TSnapSettings& Settings, const TStringList& WindowList,
              Desktop& desktop, Program& program) {
  // The foreground window; a tick without one, or whose window is gone, does nothing. A tick
  // that judges nothing asks no more than these two questions.
  const Hwnd ours = desktop.foregroundWindow();
  if (ours == 0) return;
  const std::optional<Rect> window = desktop.windowRect(ours);
  if (!window) return;
  if (NewSizeWatched(State, ours, *window, Settings.SnapResize, desktop)) return;
  if (!JudgeNow(State, Point{window->Left, window->Top}, desktop, ours)) return;
  const TResting rested = std::exchange(State.Rested, TResting{ours, *window});

  // Dropped with Shift held, or filling the screen, or minimised: the place is used up
  // without a move.
  if (desktop.shiftDown() || desktop.showState(ours) != WindowShow::Normal) return;

  // The level and the gaps follow the display's scale, as Windows would scale them for a
  // program that is not DPI aware.
  const int dpi = desktop.displayDpi(ours);
  const std::int64_t Level = ScaledLevel(Settings.MagneticLevel, dpi);
  const TGaps gaps{ScaledGap(Settings.WindowGap, dpi), ScaledGap(Settings.ScreenGap, dpi)};
  const Rect Ours = MeasuredRect(desktop, ours, *window);
  // Only a change of size asks whether the window can be resized at all: a plain move, the
  // common case, costs no extra question.
  TFreeEdges free = Settings.SnapResize ? FreeEdges(rested, ours, *window) : TFreeEdges{};
  if (!free.All() && !desktop.hasSizingBorder(ours)) free = TFreeEdges{};
  // Only a resize carries neighbours along; a move never does. The table the line search read
  // is kept for them, so that no window is read twice.
  const bool together = !free.All() && Settings.ResizeTogether;
  std::vector<TTarget> targets;
  const TNearest nearest = NearestLines(Ours, ours, WindowList, desktop, Level,
                                        Settings.SnapCovered, gaps, together ? &targets : nullptr);
  // Whether the window may be touched is asked only once there is something to do.
  TAskedWindows asked(desktop);
  const bool snapped =
      free.All() ? MoveWhole(State, nearest, Ours, *window, Level, desktop, asked, ours)
                 : ResizeFreeEdges(State, free, nearest, Ours, *window, Level, desktop, asked, ours);
  if (together) {
    // Our frame at rest: the rectangle at rest with today's offset of the frame.
    const Rect& was = rested.Place;
    const Rect atRest{Wrapped(was.Left, Wrapped(window->Left, Ours.Left)),
                      Wrapped(was.Top, Wrapped(window->Top, Ours.Top)),
                      Wrapped(was.Right, Wrapped(window->Right, Ours.Right)),
                      Wrapped(was.Bottom, Wrapped(window->Bottom, Ours.Bottom))};
    FollowNeighbours(free, was, State.Rested.Place, atRest, targets, gaps.Window,
                     Settings.SnapCovered, desktop, asked, ours);
  }
  if (!snapped) return;
  if (Settings.SoundEnable && program.fileExists(Settings.SoundFile)) {
    PlaySnapSound(program, Settings.SoundFile);
  }
}

}  // namespace kuvella
