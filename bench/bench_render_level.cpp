// The tenth level's late frame on the GL path, as the command line makes it:
// 48,000 frames stepped undrawn, the last 1,800 drawn at 720 x 1280 (a
// software rasteriser under Xvfb):
//   xvfb-run -a -s "-screen 0 720x1280x24" build/release/bench/bench_render_level
// The same as
//   swarmfall --autopilot --seed N --level 9 --screenshot F --frames 48000 --draw-last 1800 --size 1280
// with N the first of a few seeds whose autopilot still plays at frame
// 48,000 (a headless run of each tells, before anything is drawn; the seed is
// a counter). A tuning may let any seed fall sooner, and drawn frames of the
// lose card would measure nothing of the late game: with no seed alive there,
// the benchmark is an error.
// Counters: each drawn frame's whole work (step, drawing, buffer swap) as
// median and 99th percentile, the renderer's own median, in ms; the level's
// game time at the end; the event hash is the label (bench/whole_run.h).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/run_loop.h"
#include "app/window_runner.h"
#include "bench/whole_run.h"
#include "platform/log/log.h"

using namespace swarmfall;
using namespace swarmfall::bench;

namespace {

// The first seed whose autopilot is still playing the level after `frames` headless frames, or 0.
std::uint64_t LivingSeed(long frames) {
  for (std::uint64_t seed : {1, 2, 6, 16}) {
    RunOptions h = Options(9);
    h.headless = true;
    h.seed = seed;
    h.maxSeconds = static_cast<double>(frames) / 60.0;
    h.dataDir = "/tmp/swarmfall-bench-late-probe";
    std::remove((h.dataDir + "/save.data").c_str());
    if (RunHeadless(h) == 0 && StillPlaying(ReadReport(h.reportFile))) return seed;
  }
  return 0;
}

void BM_LateLevelTenFrameGl(benchmark::State& state) {
  platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
  RunOptions o = Options(9);
  o.seed = LivingSeed(48000);
  if (o.seed == 0) {
    state.SkipWithError("no seed's autopilot lives to the late game on this tuning");
    for (auto _ : state) {
    }
    platform::Log::SetSink({});
    return;
  }
  state.counters["seed"] = static_cast<double>(o.seed);
  o.dataDir = "/tmp/swarmfall-bench-late";
  o.screenshot = "/tmp/swarmfall-bench-late.png";
  o.frames = 48000;
  o.drawLast = 1800;
  o.width = 720;
  o.height = 1280;
  for (auto _ : state) {
    std::remove((o.dataDir + "/save.data").c_str());
    int code = 0;
    if (!RunWindow(o, code) || code != 0) state.SkipWithError("no window to draw in (run under xvfb-run)");
  }
  const nlohmann::json report = ReadReport(o.reportFile);
  Report(state, report);
  if (report.is_object() && !StillPlaying(report))
    state.SkipWithError("the run ended before its drawn frames: they show an end card, not the late game");
  platform::Log::SetSink({});
}
BENCHMARK(BM_LateLevelTenFrameGl)->Unit(benchmark::kSecond)->MeasureProcessCPUTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
