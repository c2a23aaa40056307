// The tenth level's late frame on the GL path, as the command line makes it:
// 48,000 frames stepped undrawn, the last 1,800 drawn at 720 x 1280 (a
// software rasteriser under Xvfb):
//   xvfb-run -a -s "-screen 0 720x1280x24" build/release/bench/bench_render_level
// The same as
//   swarmfall --autopilot --seed 6 --level 9 --screenshot F --frames 48000 --draw-last 1800 --size 1280
// A run that ends before its drawn frames (the autopilot fell: they would be
// the lose card's) is an error: after a change of tuning, pick a seed whose
// autopilot lives that long.
// Counters: each drawn frame's whole work (step, drawing, buffer swap) as
// median and 99th percentile, the renderer's own median, in ms; the level's
// game time at the end; the event hash is the label (bench/whole_run.h).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/window_runner.h"
#include "bench/whole_run.h"
#include "platform/log/log.h"

using namespace swarmfall;
using namespace swarmfall::bench;

namespace {

void BM_LateLevelTenFrameGl(benchmark::State& state) {
  platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
  RunOptions o = Options(9);
  o.seed = 6;  // its autopilot lives through the tenth level on today's tuning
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
