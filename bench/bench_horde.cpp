// A level scene at horde scale: 1,000 living enemies chasing the player
// (half steered by navigation, the far ones sliding), striking it, dying
// one per frame into gems that fly to the player, damage numbers, and the
// spawn director refilling the horde from its pools.
//
//   BM_HordeLogic  the game's own per-frame work: World::Step with no
//                  engine systems (enemies, gems, Damageable ticks, director,
//                  numbers, delayed calls)
//   BM_HordeFrame  the whole frame with physics and navigation added
// Counters: alive (enemies in play), allocs/frame (operator new calls per
// frame after warm-up, from the application's allocation counter).
#include <benchmark/benchmark.h>

#include "app/allocation_counter.h"
#include "horde_scene.h"

using namespace horde_bench;

namespace {

void RunHorde(benchmark::State& state, bool engineSystems) {
  HordeScene scene(engineSystems);
  const std::uint64_t before = AllocationCounter::count();
  std::int64_t frames = 0;
  for (auto _ : state) {
    scene.Frame();
    ++frames;
  }
  const std::uint64_t allocations = AllocationCounter::count() - before;
  state.counters["alive"] = static_cast<double>(scene.gm->aliveEnemies.size());
  state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["kills"] = static_cast<double>(scene.gm->killCount);
  state.counters["gemsPooled"] = static_cast<double>(scene.gm->deactiveXPList.size());
}

void BM_HordeLogic(benchmark::State& state) { RunHorde(state, false); }
void BM_HordeFrame(benchmark::State& state) { RunHorde(state, true); }

}  // namespace

BENCHMARK(BM_HordeLogic)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_HordeFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK_MAIN();
