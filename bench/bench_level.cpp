// Whole runs, as the command line makes them, one command each:
//   bench/bench_level        the autopilot plays a level headless (Arg: the
//       save level, 1 = the second, 9 = the tenth, the fifteen-minute one) to
//       its end or 1000 s of game time
//   bench/bench_render_level the tenth level's late frame on the GL path
// Time is the process's processor time (it suffers less than wall time on a
// busy machine); the counters are the run report's (bench/whole_run.h). The
// event hash is the benchmark's label, so a speed change can show it changed nothing.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/run_loop.h"
#include "bench/whole_run.h"
#include "platform/log/log.h"

using namespace swarmfall;
using namespace swarmfall::bench;

namespace {

void BM_WholeLevelHeadless(benchmark::State& state) {
  platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
  RunOptions o = Options(static_cast<int>(state.range(0)));
  o.headless = true;
  o.dataDir = "/tmp/swarmfall-bench-level";
  for (auto _ : state) {
    std::remove((o.dataDir + "/save.data").c_str());
    if (RunHeadless(o) != 0) state.SkipWithError("the run failed");
  }
  Report(state, ReadReport(o.reportFile));
  platform::Log::SetSink({});
}
BENCHMARK(BM_WholeLevelHeadless)->Arg(1)->Arg(9)->Unit(benchmark::kSecond)->MeasureProcessCPUTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
