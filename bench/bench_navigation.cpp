// A horde of navigation agents chasing the player: seek, separation and
// obstacle sliding for 1,000 agents per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "app/allocation_counter.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/nav_surface.h"
#include "platform/navigation/navigation_system.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

using namespace platform;

namespace {

struct Horde {
  World world;
  NavigationSystem& nav = world.AddSystem<NavigationSystem>();
  std::vector<NavAgent*> agents;
  Vector3 target{};
  float t = 0.0f;
  float inner, width;

  // `count` enemies on a band from `inner` to `inner + width` units round the origin.
  explicit Horde(int count, int crates, float inner = 10.0f, float width = 17.0f) : inner(inner), width(width) {
    Time::Reset();
    // Nine ground tiles of 20 units around the origin, as the endless ground lays them.
    std::vector<NavSurface::Tile> tiles;
    for (int i = 0; i < 9; ++i) tiles.push_back({{20.0f * (i % 3 - 1), 0, 20.0f * (i / 3 - 1)}, 20, 20, true});
    world.CreateObject("ground")->AddComponent<NavSurface>()->Build(tiles);
    for (int k = 0; k < crates; ++k) {
      GameObject* c = world.CreateObject("crate");
      c->transform.localPosition = {std::cos(k * 1.7f) * 12, 0, std::sin(k * 1.7f) * 12};
      auto* o = c->AddComponent<NavObstacle>();
      o->shape = k % 2 ? NavObstacle::Shape::Box : NavObstacle::Shape::Disc;
      o->radius = 0.8f;
    }
    for (int i = 0; i < count; ++i) {
      GameObject* go = world.CreateObject("enemy");
      NavAgent* agent = go->AddComponent<NavAgent>();
      agent->speed = 3.0f + static_cast<float>(i % 5) * 0.3f;
      agent->radius = 0.4f;
      agent->angularSpeed = 360.0f;
      agents.push_back(agent);
    }
    PlaceOnBand();
  }
  // Spread on the ring band around the player, like a wave that has just spawned.
  void PlaceOnBand() {
    for (std::size_t i = 0; i < agents.size(); ++i) {
      const float a = static_cast<float>(i) * 2.399963f;
      const float r = inner + width * static_cast<float>(i % 17) / 17.0f;
      agents[i]->Warp({std::cos(a) * r, 0, std::sin(a) * r});
    }
  }
  // One frame: the player moves, every agent is sent after it, the crowd steps.
  void Frame(float dt) {
    t += dt;
    target = {std::cos(t * 0.3f) * 6.0f, 0, std::sin(t * 0.3f) * 6.0f};
    for (NavAgent* a : agents) a->SetDestination(target);
    Time::BeginFrame(dt);
    nav.Step(world);
  }
};

void BM_Horde1000ChasingPlayer(benchmark::State& state) {
  Horde h(1000, 10);
  for (int i = 0; i < 600; ++i) h.Frame(1.0f / 60);  // ten seconds: the horde has closed in
  const std::uint64_t before = swarmfall::AllocationCounter::count();
  for (auto _ : state) h.Frame(1.0f / 60);
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(swarmfall::AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
  // How tightly packed the crowd ended up: mean distance to the nearest other agent.
  double nearest = 0.0;
  for (NavAgent* a : h.agents) {
    float best = 1e9f;
    for (NavAgent* b : h.agents)
      if (a != b) best = std::min(best, Vector3::Distance(a->transform()->position(), b->transform()->position()));
    nearest += best;
  }
  state.counters["meanGap"] = nearest / static_cast<double>(h.agents.size());
}
BENCHMARK(BM_Horde1000ChasingPlayer)->Unit(benchmark::kMicrosecond);

// The same frame without the SetDestination calls the game makes: the crowd step alone.
void BM_Horde1000StepOnly(benchmark::State& state) {
  Horde h(1000, 10);
  for (int i = 0; i < 600; ++i) h.Frame(1.0f / 60);
  for (auto _ : state) {
    Time::BeginFrame(1.0f / 60);
    h.nav.Step(h.world);
  }
}
BENCHMARK(BM_Horde1000StepOnly)->Unit(benchmark::kMicrosecond);

// The crowd of a long level: some 160 enemies strung out over the 30 units
// round the player where they steer (the rest of the horde slides in from
// further out), few of them touching. Put back on their band every two
// seconds of walking, so the crowd keeps that shape.
void BM_Horde160StrungOutStepOnly(benchmark::State& state) {
  Horde h(160, 4, 5.0f, 25.0f);
  h.Frame(1.0f / 60);
  int frames = 0;
  for (auto _ : state) {
    if (++frames == 120) {
      state.PauseTiming();
      h.PlaceOnBand();
      frames = 0;
      state.ResumeTiming();
    }
    Time::BeginFrame(1.0f / 60);
    h.nav.Step(h.world);
  }
}
BENCHMARK(BM_Horde160StrungOutStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
