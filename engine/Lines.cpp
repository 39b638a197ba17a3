#include "Lines.h"

#include <algorithm>
#include <array>

#include "RangeUtil.h"

namespace kuvella {

namespace {

std::int64_t Abs64(std::int64_t v) { return v < 0 ? -v : v; }

enum Edge : std::uint8_t { kLeft, kTop, kRight, kBottom };
constexpr Edge kEdges[] = {kLeft, kTop, kRight, kBottom};

bool Vertical(Edge e) { return e == kLeft || e == kRight; }

std::int32_t EdgeOf(const Rect& r, Edge e) {
  switch (e) {
    case kLeft: return r.Left;
    case kTop: return r.Top;
    case kRight: return r.Right;
    default: return r.Bottom;
  }
}

std::int32_t& LineOf(Rect& r, Edge e) {
  switch (e) {
    case kLeft: return r.Left;
    case kTop: return r.Top;
    case kRight: return r.Right;
    default: return r.Bottom;
  }
}

std::int64_t& DistOf(TDist& d, Edge e) {
  switch (e) {
    case kLeft: return d.Left;
    case kTop: return d.Top;
    case kRight: return d.Right;
    default: return d.Bottom;
  }
}
std::int64_t DistOf(const TDist& d, Edge e) {
  switch (e) {
    case kLeft: return d.Left;
    case kTop: return d.Top;
    case kRight: return d.Right;
    default: return d.Bottom;
  }
}

// An edge of a target offered to an edge of ours.
struct TCandidate {
  std::int64_t Dist;
  std::uint32_t Target;  // its index in the table
  Edge Side;             // the target's edge that makes the line
};

using TCandidates = std::array<std::vector<TCandidate>, 4>;

// Every listed window but ours whose rectangle can be read, in list order.
std::vector<TTarget> ReadTargets(const TStringList& WindowList, Hwnd ours, Desktop& desktop) {
  std::vector<TTarget> targets;
  const int count = WindowList.Count();
  targets.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Hwnd h = WindowList.Objects(i);
    if (h == ours) continue;  // a window never snaps to itself, nor covers anything
    const std::optional<Rect> r = desktop.windowRect(h);
    if (!r) continue;  // closed since the last refresh
    targets.push_back(TTarget{h, MeasuredRect(desktop, h, *r), std::nullopt});
  }
  return targets;
}

// The lines within reach of each edge of ours that come nearer than the screens' lines, in the
// order UpdateNearest offers them: targets in list order, the same-side edge before the
// opposite one.
TCandidates WithinReach(const Rect& Ours, const std::vector<TTarget>& targets,
                        const TNearest& screens, std::int64_t reach) {
  TCandidates within;
  for (std::uint32_t k = 0; k < targets.size(); ++k) {
    const Rect& other = targets[k].Place;
    auto offer = [&](Edge ours, Edge side) {
      const std::int64_t d = Abs64(std::int64_t{EdgeOf(Ours, ours)} - EdgeOf(other, side));
      if (d <= reach && d < DistOf(screens.Dist, ours)) within[ours].push_back({d, k, side});
    };
    if (AnyInRange({Ours.Top, Ours.Bottom}, other.Top, other.Bottom)) {
      offer(kLeft, kLeft);
      offer(kRight, kRight);
      offer(kLeft, kRight);
      offer(kRight, kLeft);
    }
    if (AnyInRange({Ours.Left, Ours.Right}, other.Left, other.Right)) {
      offer(kTop, kTop);
      offer(kBottom, kBottom);
      offer(kTop, kBottom);
      offer(kBottom, kTop);
    }
  }
  return within;
}

// Takes the nearest line out of `lines`; on equal distances the one offered first.
TCandidate TakeNearest(std::vector<TCandidate>& lines) {
  auto nearest = lines.begin();
  for (auto it = lines.begin(); it != lines.end(); ++it) {
    if (it->Dist < nearest->Dist) nearest = it;
  }
  const TCandidate c = *nearest;
  lines.erase(nearest);
  return c;
}

bool SeenNow(TTarget& t, Desktop& desktop) {
  if (!t.Seen) t.Seen = desktop.sight(t.Window);
  return *t.Seen == Sight::Seen;
}

// Whether the line still meets ours once the seen windows above its own have been taken out
// of it. Only the windows over the points the overlap rule looks at are asked about.
bool OfferedUncovered(const TCandidate& c, const Rect& Ours, std::vector<TTarget>& targets,
                      Desktop& desktop) {
  TTarget& owner = targets[c.Target];
  if (!SeenNow(owner, desktop)) return false;
  const bool vertical = Vertical(c.Side);
  const Rect& o = owner.Place;
  const std::int32_t at = EdgeOf(o, c.Side);
  const TStretch line = vertical ? TStretch{o.Top, o.Bottom} : TStretch{o.Left, o.Right};
  const std::int32_t lo = vertical ? Ours.Top : Ours.Left;
  const std::int32_t hi = vertical ? Ours.Bottom : Ours.Right;

  // Each end of ours, and the point before it, which ends a stretch reaching up to that end.
  std::int32_t probes[4];
  int probeCount = 0;
  for (const std::int32_t v : {lo, hi}) {
    if (v < line.From || v > line.To) continue;
    if (v < line.To) probes[probeCount++] = v;
    if (v > line.From) probes[probeCount++] = v - 1;
  }
  auto overProbe = [&](std::int32_t from, std::int32_t to) {
    for (int i = 0; i < probeCount; ++i) {
      if (from <= probes[i] && probes[i] < to) return true;
    }
    return false;
  };

  // The seen windows across the line there: covers if they lie above its window now.
  std::vector<std::uint32_t> across;
  std::vector<Hwnd> handles;
  for (std::uint32_t k = 0; k < targets.size(); ++k) {
    if (k == c.Target) continue;
    const Rect& p = targets[k].Place;
    const bool crosses = vertical ? p.Left < at && at < p.Right && overProbe(p.Top, p.Bottom)
                                  : p.Top < at && at < p.Bottom && overProbe(p.Left, p.Right);
    if (!crosses || !SeenNow(targets[k], desktop)) continue;
    across.push_back(k);
    handles.push_back(targets[k].Window);
  }
  if (handles.empty()) return true;
  const std::vector<Hwnd> above = desktop.windowsAbove(owner.Window, handles);
  if (above.empty()) return true;

  std::vector<TStretch> covers;
  for (const std::uint32_t k : across) {
    if (std::find(above.begin(), above.end(), targets[k].Window) == above.end()) continue;
    const Rect& p = targets[k].Place;
    covers.push_back(vertical ? TStretch{p.Top, p.Bottom} : TStretch{p.Left, p.Right});
  }
  return MeetsUncovered(line, covers, lo, hi);
}

}  // namespace

void TakeIfNearer(std::int32_t A, std::int32_t B, std::int64_t& D, std::int32_t& T) {
  const std::int64_t d = Abs64(std::int64_t{A} - B);
  if (d < D) {
    D = d;
    T = B;
  }
}

void UpdateNearest(TDist& Dist, Rect& Target, const Rect& Ours, const Rect& Other) {
  if (AnyInRange({Ours.Top, Ours.Bottom}, Other.Top, Other.Bottom)) {
    TakeIfNearer(Ours.Left, Other.Left, Dist.Left, Target.Left);
    TakeIfNearer(Ours.Right, Other.Right, Dist.Right, Target.Right);
    TakeIfNearer(Ours.Left, Other.Right, Dist.Left, Target.Left);
    TakeIfNearer(Ours.Right, Other.Left, Dist.Right, Target.Right);
  }
  if (AnyInRange({Ours.Left, Ours.Right}, Other.Left, Other.Right)) {
    TakeIfNearer(Ours.Top, Other.Top, Dist.Top, Target.Top);
    TakeIfNearer(Ours.Bottom, Other.Bottom, Dist.Bottom, Target.Bottom);
    TakeIfNearer(Ours.Top, Other.Bottom, Dist.Top, Target.Top);
    TakeIfNearer(Ours.Bottom, Other.Top, Dist.Bottom, Target.Bottom);
  }
}

Rect MeasuredRect(Desktop& desktop, Hwnd h, const Rect& windowRect) {
  return desktop.visibleFrame(h).value_or(windowRect);
}

bool MeetsUncovered(TStretch line, const std::vector<TStretch>& covers, std::int32_t lo,
                    std::int32_t hi) {
  auto covered = [&](std::int32_t y) {
    for (const TStretch& c : covers) {
      if (c.From <= y && y < c.To) return true;
    }
    return false;
  };
  // v lies in an uncovered stretch [s, e], both ends taken in, when v itself is uncovered or
  // when the point before it is and so ends a stretch at v.
  for (const std::int32_t v : {lo, hi}) {
    if (v < line.From || v > line.To) continue;
    if ((v < line.To && !covered(v)) || (v > line.From && !covered(v - 1))) return true;
  }
  return false;
}

// The primary screen's edges first, then further displays, which nothing covers; then the
// listed windows' lines within reach.
TNearest NearestLines(const Rect& Ours, Hwnd ours, const TStringList& WindowList,
                      Desktop& desktop, std::int64_t reach, bool everyEdge) {
  const Size screen = desktop.screenSize();
  TNearest n{{Abs64(Ours.Left), Abs64(Ours.Top), Abs64(std::int64_t{screen.Width} - Ours.Right),
              Abs64(std::int64_t{screen.Height} - Ours.Bottom)},
             {0, 0, screen.Width, screen.Height}};
  for (const Rect& display : desktop.otherDisplays()) UpdateNearest(n.Dist, n.Target, Ours, display);

  std::vector<TTarget> targets = ReadTargets(WindowList, ours, desktop);
  TCandidates within = WithinReach(Ours, targets, n, reach);
  for (const Edge e : kEdges) {
    while (!within[e].empty()) {
      const TCandidate c = TakeNearest(within[e]);
      if (!everyEdge && !OfferedUncovered(c, Ours, targets, desktop)) continue;
      DistOf(n.Dist, e) = c.Dist;
      LineOf(n.Target, e) = EdgeOf(targets[c.Target].Place, c.Side);
      break;
    }
  }
  return n;
}

}  // namespace kuvella
