#include "Lines.h"

#include <algorithm>
#include <array>
#include <utility>
#include <span>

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

// An edge of a target offered to an edge of ours.
struct TCandidate {
  std::int64_t Dist;
  std::uint32_t Target;  // its index in the table
  Edge Side;             // the target's edge that makes the line
};

using TCandidates = std::array<std::vector<TCandidate>, 4>;

// Out of line: the test before it runs for every listed window, the note for a few.
[[gnu::noinline]] void Note(std::vector<TCandidate>& within, TCandidate c) { within.push_back(c); }

// Notes `line` for an edge of ours at `edge` when it lies within reach and nearer than the
// screens' line there: the few lines that need trimming.
inline void Offer(std::vector<TCandidate>& within, std::int32_t edge, std::int32_t line,
                  std::int64_t screenDist, std::int64_t reach, std::uint32_t k, Edge side) {
  const std::int64_t d = Abs64(std::int64_t{edge} - line);
  if (d <= reach && d < screenDist) [[unlikely]] Note(within, {d, k, side});
}

// Reads every listed window but ours whose rectangle can be read into the table, in list
// order, and notes the lines each offers within reach of ours' edges, in the order
// UpdateNearest offers them: the same-side edge before the opposite one.
std::vector<TTarget> ReadTargets(const TStringList& WindowList, Hwnd ours, Desktop& desktop,
                                 const Rect& Ours, const TDist& screens, std::int64_t reach,
                                 TCandidates& within) {
  std::vector<TTarget> targets;
  const int count = WindowList.Count();
  targets.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Hwnd h = WindowList.Objects(i);
    if (h == ours) continue;  // a window never snaps to itself, nor covers anything
    const std::optional<Rect> r = desktop.windowRect(h);
    if (!r) continue;  // closed since the last refresh
    const Rect o = MeasuredRect(desktop, h, *r);
    const auto k = static_cast<std::uint32_t>(targets.size());
    std::uint8_t along = 0;
    if (AnyInRange({Ours.Top, Ours.Bottom}, o.Top, o.Bottom)) {
      along |= TTarget::kAlongVertical;
      Offer(within[kLeft], Ours.Left, o.Left, screens.Left, reach, k, kLeft);
      Offer(within[kRight], Ours.Right, o.Right, screens.Right, reach, k, kRight);
      Offer(within[kLeft], Ours.Left, o.Right, screens.Left, reach, k, kRight);
      Offer(within[kRight], Ours.Right, o.Left, screens.Right, reach, k, kLeft);
    }
    if (AnyInRange({Ours.Left, Ours.Right}, o.Left, o.Right)) {
      along |= TTarget::kAlongHorizontal;
      Offer(within[kTop], Ours.Top, o.Top, screens.Top, reach, k, kTop);
      Offer(within[kBottom], Ours.Bottom, o.Bottom, screens.Bottom, reach, k, kBottom);
      Offer(within[kTop], Ours.Top, o.Bottom, screens.Top, reach, k, kBottom);
      Offer(within[kBottom], Ours.Bottom, o.Top, screens.Bottom, reach, k, kTop);
    }
    targets.push_back(TTarget{h, o, *r, std::nullopt, -1, along});
  }
  return targets;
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

// For each edge of ours, the windows that may cover its lines within reach where ours meets
// them, in list order: those across the band of those lines, over one of ours' edges along
// them or the point before it, as AnyInRange found in ReadTargets. One block of indices per
// edge, in one buffer.
struct TAcross {
  std::vector<std::uint32_t> all;
  std::size_t from[4] = {}, to[4] = {};
  std::span<const std::uint32_t> of(Edge e) const {
    return {all.data() + from[e], to[e] - from[e]};
  }
};

// The windows across the lines within reach, and one question about the Z order now for them
// and the lines' own windows; none when nothing lies across those lines.
TAcross CoversAcross(std::vector<TTarget>& targets, const TCandidates& within, Desktop& desktop) {
  // The band of each edge's lines; an empty band (lo > hi) for an edge without any.
  std::int32_t lo[4] = {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
  std::int32_t hi[4] = {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
  constexpr int kAsk = -2;
  bool any = false;
  for (const Edge e : kEdges) {
    for (const TCandidate& c : within[e]) {
      const std::int32_t at = EdgeOf(targets[c.Target].Place, c.Side);
      lo[e] = std::min(lo[e], at);
      hi[e] = std::max(hi[e], at);
      targets[c.Target].ZPlace = kAsk;
      any = true;
    }
  }
  TAcross across;
  if (!any) return across;

  const std::size_t count = targets.size();
  across.all.resize(4 * count);
  for (const Edge e : kEdges) across.from[e] = across.to[e] = e * count;
  std::vector<Hwnd> asked;
  asked.reserve(count);
  for (std::uint32_t k = 0; k < count; ++k) {
    TTarget& t = targets[k];
    const Rect& p = t.Place;
    bool ask = t.ZPlace == kAsk;
    auto keep = [&](Edge e) {
      across.all[across.to[e]++] = k;
      ask = true;
    };
    if (t.Along & TTarget::kAlongVertical) {
      if (p.Left < hi[kLeft] && p.Right > lo[kLeft]) keep(kLeft);
      if (p.Left < hi[kRight] && p.Right > lo[kRight]) keep(kRight);
    }
    if (t.Along & TTarget::kAlongHorizontal) {
      if (p.Top < hi[kTop] && p.Bottom > lo[kTop]) keep(kTop);
      if (p.Top < hi[kBottom] && p.Bottom > lo[kBottom]) keep(kBottom);
    }
    if (!ask) continue;
    t.ZPlace = kAsk;
    asked.push_back(t.Window);
  }
  bool crossed = false;
  for (const Edge e : kEdges) crossed = crossed || across.to[e] > across.from[e];
  if (!crossed) return across;
  const std::vector<int> places = desktop.zPlaces(asked);
  std::size_t next = 0;
  for (TTarget& t : targets) {
    if (t.ZPlace != kAsk) continue;
    t.ZPlace = next < places.size() ? places[next] : -1;
    ++next;
  }
  return across;
}

// Whether the line still meets ours once the seen windows above its own have been taken out
// of it. A window C covers the points of a vertical line x = X with C.Left < X < C.Right and
// C.Top <= y < C.Bottom, and likewise across. Only a window over a point the rule still looks
// at is asked whether it is seen, and the search ends once no such point is left.
bool OfferedUncovered(const TCandidate& c, const Rect& Ours, std::vector<TTarget>& targets,
                      std::span<const std::uint32_t> across, Desktop& desktop) {
  TTarget& owner = targets[c.Target];
  if (!SeenNow(owner, desktop)) return false;
  const bool vertical = Vertical(c.Side);
  const Rect& o = owner.Place;
  const std::int32_t at = EdgeOf(o, c.Side);
  TProbes probes = vertical ? TProbes({o.Top, o.Bottom}, Ours.Top, Ours.Bottom)
                            : TProbes({o.Left, o.Right}, Ours.Left, Ours.Right);
  if (owner.ZPlace < 0) return probes.Meets();  // nothing lies across its lines
  for (const std::uint32_t k : across) {
    TTarget& t = targets[k];
    const Rect& p = t.Place;
    const bool crosses = vertical ? p.Left < at && at < p.Right : p.Top < at && at < p.Bottom;
    if (k == c.Target || !crosses) continue;
    if (t.ZPlace < 0 || t.ZPlace >= owner.ZPlace) continue;  // not above it now
    const TStretch cover = vertical ? TStretch{p.Top, p.Bottom} : TStretch{p.Left, p.Right};
    if (!probes.WouldCover(cover) || !SeenNow(t, desktop)) continue;
    probes.Cover(cover);
    if (!probes.Meets()) return false;
  }
  return probes.Meets();
}

}  // namespace

bool SeenNow(TTarget& t, Desktop& desktop) {
  if (!t.Seen) t.Seen = desktop.sight(t.Window);
  return *t.Seen == Sight::Seen;
}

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

TProbes::TProbes(TStretch line, std::int32_t lo, std::int32_t hi)
    : at_{lo, std::int64_t{lo} - 1, hi, std::int64_t{hi} - 1} {
  // v meets a stretch [s, e] when v itself is uncovered, or when the point before it is and
  // so ends a stretch at v.
  for (int i = 0; i < 4; i += 2) {
    const std::int64_t v = at_[i];
    if (line.From <= v && v < line.To) usable_ |= static_cast<std::uint8_t>(1u << i);
    if (line.From < v && v <= line.To) usable_ |= static_cast<std::uint8_t>(2u << i);
  }
}

std::uint8_t TProbes::Over(TStretch c) const {
  std::uint8_t bits = 0;
  for (int i = 0; i < 4; ++i) {
    if (c.From <= at_[i] && at_[i] < c.To) bits |= static_cast<std::uint8_t>(1u << i);
  }
  return static_cast<std::uint8_t>(bits & usable_);
}

bool MeetsUncovered(TStretch line, const std::vector<TStretch>& covers, std::int32_t lo,
                    std::int32_t hi) {
  TProbes probes(line, lo, hi);
  for (const TStretch& c : covers) probes.Cover(c);
  return probes.Meets();
}

// The primary screen's edges first, then further displays, which nothing covers; then the
// listed windows' lines within reach.
TNearest NearestLines(const Rect& Ours, Hwnd ours, const TStringList& WindowList,
                      Desktop& desktop, std::int64_t reach, bool everyEdge, const TGaps& gaps,
                      std::vector<TTarget>* table) {
  const Size screen = desktop.screenSize();
  const TLanding inside = Across(gaps.Screen);
  TNearest n{{Abs64(Ours.Left), Abs64(Ours.Top), Abs64(std::int64_t{screen.Width} - Ours.Right),
              Abs64(std::int64_t{screen.Height} - Ours.Bottom)},
             {0, 0, screen.Width, screen.Height},
             {inside.Near, inside.Near, inside.Far, inside.Far}};
  // Every screen's and display's line lands alike, so the landing needs no note of which one
  // was taken.
  for (const Rect& display : desktop.otherDisplays()) {
    UpdateNearest(n.Dist, n.Target, Ours, display);
  }

  TCandidates within;
  std::vector<TTarget> targets =
      ReadTargets(WindowList, ours, desktop, Ours, n.Dist, reach, within);
  TAcross across;
  if (!everyEdge) across = CoversAcross(targets, within, desktop);
  const TLanding facing = Across(gaps.Window);
  const TLanding aligned{};
  for (const Edge e : kEdges) {
    while (!within[e].empty()) {
      const TCandidate c = TakeNearest(within[e]);
      if (!everyEdge && !OfferedUncovered(c, Ours, targets, across.of(e), desktop)) continue;
      DistOf(n.Dist, e) = c.Dist;
      LineOf(n.Target, e) = EdgeOf(targets[c.Target].Place, c.Side);
      const TLanding& landing = c.Side == e ? aligned : facing;
      LineOf(n.Past, e) = e == kLeft || e == kTop ? landing.Near : landing.Far;
      break;
    }
  }
  if (table != nullptr) *table = std::move(targets);
  return n;
}

}  // namespace kuvella
