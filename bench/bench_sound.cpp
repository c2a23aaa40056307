// Cost of the sound player in a busy frame: a horde's worth of hit requests,
// almost all of them throttled, plus the per-frame throttle update.
#include <benchmark/benchmark.h>

#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "world/sound_builder.h"
#include "world/sound_manager.h"

using namespace platform;
using namespace swarmfall;

static void BM_SoundFrameWithRequests(benchmark::State& state) {
  Time::Reset();
  World world;
  BuildSoundManager(world);
  world.Step(0.1f);  // past the start-up throttle
  const int requests = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < requests; ++i) SoundManager::PlaySound(static_cast<SoundType>(i % kSoundTypeCount), 0.6f, 1.0f, 0.0f);
    world.Step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * requests);
}
BENCHMARK(BM_SoundFrameWithRequests)->Arg(0)->Arg(50)->Arg(500);

BENCHMARK_MAIN();
