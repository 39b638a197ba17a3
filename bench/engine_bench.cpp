// Snap-tick costs on the fake desktop: an evaluation over 10 to 10,000 listed windows, a
// resize judgment with and without the neighbours that follow it, a tick that finds its place
// already evaluated, and one judgment among overlapping windows with covered stretches
// trimmed, beside the same judgment taking every edge whole.
#include <benchmark/benchmark.h>

#include <string>

#include "FakeDesktop.h"
#include "SnapCycle.h"
#include "WinList.h"

namespace kuvella {
namespace {

constexpr Rect kOurs{300, 200, 700, 450};  // 300 px or more from every screen edge

// A desktop with `count` listed windows that all overlap the foreground window's spans, so
// every one of them has its edges compared, and none of them is near enough to snap to.
struct Scene {
  FakeDesktop desktop;
  TStringList list;
  Hwnd ours = 0;
  std::string sound = "snap.wav";

  explicit Scene(int count) {
    for (int i = 0; i < count; ++i) {
      const std::int32_t x = 1000 + (i % 97) * 13;  // off the right of the screen
      const std::int32_t y = 100 + (i % 89);        // the span always holds ours' top and bottom
      desktop.add(Rect{x, -y, x + 400, 600 + y}, "window");
    }
    ours = desktop.add(kOurs, "ours");
    desktop.raiseToTop(ours);
    desktop.setForeground(ours);
    desktop.addFile(sound);
    RefreshWindowList(list, desktop);
  }
};

void BM_Evaluation(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Scene scene(count);
  TRestState rest;
  const TSnapSettings settings{8, true, scene.sound};
  for (auto _ : state) {
    rest.LastTopLeft = Point{kOurs.Left, kOurs.Top};
    rest.RestChecked = false;
    SnapTick(rest, settings, scene.list, scene.desktop, scene.desktop);
  }
  if (!scene.desktop.moves().empty()) state.SkipWithError("the scene snapped; it must not");
  // Listed windows besides the foreground window's own entry.
  state.counters["per_window"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_Evaluation)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

void BM_TickAtRest(benchmark::State& state) {
  Scene scene(10000);
  TRestState rest{Point{kOurs.Left, kOurs.Top}, true};
  const TSnapSettings settings{8, true, scene.sound};
  for (auto _ : state) SnapTick(rest, settings, scene.list, scene.desktop, scene.desktop);
  if (!scene.desktop.moves().empty()) state.SkipWithError("the scene snapped; it must not");
}
BENCHMARK(BM_TickAtRest);

// A resize judgment: the right border was dragged 30 px from where the window rested, and no
// line lies near. With ResizeTogether on, the rectangles the line search read are kept for
// the neighbours, and each listed window is checked for an edge that touched ours; with a
// neighbour, it follows (and is put back before the next round).
void BM_ResizeJudgment(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool together = state.range(1) != 0;
  const bool neighbour = state.range(2) != 0;
  constexpr Rect kRested{kOurs.Left, kOurs.Top, kOurs.Right - 30, kOurs.Bottom};
  constexpr Rect kNeighbour{kRested.Right - 1, kOurs.Top, kRested.Right + 150, kOurs.Bottom};
  Scene scene(count - (neighbour ? 1 : 0));
  Hwnd n = 0;
  if (neighbour) {
    n = scene.desktop.add(kNeighbour, "neighbour");
    RefreshWindowList(scene.list, scene.desktop);
  }
  TRestState rest;
  TSnapSettings settings{8, true, scene.sound};
  settings.ResizeTogether = together;
  for (auto _ : state) {
    rest.LastTopLeft = Point{kOurs.Left, kOurs.Top};
    rest.RestChecked = false;
    rest.Seen = TResting{scene.ours, kOurs};
    rest.Rested = TResting{scene.ours, kRested};
    SnapTick(rest, settings, scene.list, scene.desktop, scene.desktop);
    if (neighbour) scene.desktop.setRect(n, kNeighbour);
  }
  const std::size_t expected = together && neighbour ? state.iterations() : 0;
  if (scene.desktop.moves().size() != expected) state.SkipWithError("unexpected moves");
  state.counters["per_window"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResizeJudgment)
    ->ArgNames({"listed", "together", "neighbour"})
    ->Args({200, 0, 0})
    ->Args({200, 1, 0})
    ->Args({200, 1, 1});
// `count` windows of 400 x 300 cascading down to the right in runs of 30, 24 px apart, each run
// 7 px right of the one before; the last one made on top. Most of each right and bottom edge
// lies under the windows made after it. The judged window, on top of all, is dropped with its
// left edge 3 px right of such a right edge and its top 4 px below a top edge, where several
// lines lie within reach, most of them covered.
struct Cascade {
  FakeDesktop desktop;
  TStringList list;
  Hwnd ours = 0;
  std::string sound = "snap.wav";
  static constexpr Rect kDrop{663, 428, 963, 628};

  explicit Cascade(int count) {
    desktop.setScreen(1280, 1024);
    for (int i = 0; i < count; ++i) {
      const std::int32_t x = 20 + 24 * (i % 30) + 7 * ((i / 30) % 8);
      const std::int32_t y = 20 + 24 * (i % 30);
      desktop.raiseToTop(desktop.add(Rect{x, y, x + 400, y + 300}, "window"));
    }
    ours = desktop.add(kDrop, "ours");
    desktop.raiseToTop(ours);
    desktop.setForeground(ours);
    RefreshWindowList(list, desktop);
  }
};

// One judgment, the same each time: the window is put back where it was dropped.
void BM_JudgmentInCascade(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Cascade scene(count);
  TRestState rest;
  TSnapSettings settings{8, false, scene.sound};
  settings.SnapCovered = state.range(1) != 0;
  for (auto _ : state) {
    scene.desktop.setRect(scene.ours, Cascade::kDrop);
    scene.desktop.clearRecords();
    rest.LastTopLeft = Point{Cascade::kDrop.Left, Cascade::kDrop.Top};
    rest.RestChecked = false;
    SnapTick(rest, settings, scene.list, scene.desktop, scene.desktop);
  }
  state.SetLabel(settings.SnapCovered ? "SnapCovered=1, every edge whole" : "SnapCovered=0");
}
BENCHMARK(BM_JudgmentInCascade)
    ->ArgNames({"windows", "SnapCovered"})
    ->ArgsProduct({{10, 50, 200, 1000}, {0, 1}});

void BM_Refresh(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  TStringList list;
  for (auto _ : state) RefreshWindowList(list, scene.desktop);
  state.counters["per_window"] = benchmark::Counter(
      static_cast<double>(state.range(0) + 1), benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_Refresh)->Arg(100)->Arg(10000);

}  // namespace
}  // namespace kuvella

BENCHMARK_MAIN();
