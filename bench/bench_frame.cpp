// The frame loop's own cost: an idle scene, and the empty game scene stepped
// for 15 minutes of play.
#include <benchmark/benchmark.h>

#include "app/allocation_counter.h"
#include "app/game_app.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

using namespace platform;

namespace {

// One addition per Update, so little besides the world's own stepping of its components is timed.
struct Idle : Component {
  float t = 0;
  void Update() override { t += Time::deltaTime(); }
};

void BM_IdleWorldFrame(benchmark::State& state) {
  Time::Reset();
  World world;
  for (int i = 0; i < state.range(0); ++i) world.CreateObject("o")->AddComponent<Idle>();
  // Ten untimed steps keep first-step work out of the measurement.
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(BM_IdleWorldFrame)->Arg(100)->Arg(5000);

// 54,000 frames (15 minutes at 60 Hz) of the game scene before the start control.
void BM_GameSceneFifteenMinutes(benchmark::State& state) {
  Log::SetSink([](LogLevel, std::string_view) {});
  for (auto _ : state) {
    state.PauseTiming();
    swarmfall::GameApp::Options o;
    o.contentDir = SWARMFALL_CONTENT_DIR;
    o.dataDir = "/tmp/swarmfall-bench";
    swarmfall::GameApp app(o);
    app.Boot();
    // Ten seconds of play run with the clock paused, so start-up work and its allocations fall
    // before a0 is read.
    for (int i = 0; i < 600; ++i) {
      Input::NewFrame();
      app.Frame(1.0f / 60);
    }
    std::uint64_t a0 = swarmfall::AllocationCounter::count();
    state.ResumeTiming();
    for (int i = 0; i < 54000; ++i) {
      Input::NewFrame();
      app.Frame(1.0f / 60);
    }
    state.PauseTiming();
    // The divisor must match the timed loop's frame count.
    state.counters["allocsPerFrame"] = double(swarmfall::AllocationCounter::count() - a0) / 54000.0;
    state.ResumeTiming();
  }
  Log::SetSink({});
}
// One iteration already plays all 54,000 frames, so the reported time covers the whole run: 540 ms
// would mean 0.01 ms a frame.
BENCHMARK(BM_GameSceneFifteenMinutes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
