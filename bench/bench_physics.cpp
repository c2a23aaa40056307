// Physics costs at horde scale: trigger detection per fixed step and the
// target queries weapons run every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "app/allocation_counter.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

using namespace platform;

namespace {

constexpr int kColliders = 2000;
constexpr float kArea = 120.0f;  ///< side of the square the colliders roam, world units

struct Scene {
  World world;
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  std::vector<Transform*> movers;
  std::vector<Vector3> velocity;

  Scene() {
    Time::Reset();
    std::uint32_t seed = 12345;
    auto next = [&seed] {  // small LCG: the layout is the same on every run
      seed = seed * 1664525u + 1013904223u;
      // Keeps the upper 24 bits, which a float holds exactly, so the result is at least 0 and
      // below 1.
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kColliders; ++i) {
      GameObject* go = world.CreateObject("c");
      go->transform.localPosition = {next() * kArea, 0, next() * kArea};
      auto* c = go->AddComponent<SphereCollider>();
      c->isTrigger = i % 5 == 0;  // 20 % triggers: gems, weapons, pickup ranges
      // Trigger radii run from 0.3 to about 1.5. Only triggers draw a number here, so changing
      // their share shifts the positions and speeds that follow.
      c->radius = c->isTrigger ? 0.3f + next() * 1.2f : 0.5f;
      // movers[i] and velocity[i] belong together, so both lists must grow in step; the pointers
      // are usable only while world keeps its objects.
      movers.push_back(&go->transform);
      const float a = next() * 6.2831853f, speed = 2.0f + next() * 8.0f;
      velocity.push_back({std::cos(a) * speed, 0, std::sin(a) * speed});
    }
  }
  void Move(float dt) {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      Vector3& p = movers[i]->localPosition;
      p += velocity[i] * dt;
      // The position isn't clamped, only the direction turns. With an unchanged dt the next step
      // undoes the overshoot: at speed 10 and dt 0.02, 119.9 goes to 120.1 and back to 119.9. A
      // smaller second step could leave it outside and flip it again.
      if (p.x < 0 || p.x > kArea) velocity[i].x = -velocity[i].x;
      if (p.z < 0 || p.z > kArea) velocity[i].z = -velocity[i].z;
    }
  }
};

void BM_TriggerDetection2000(benchmark::State& state) {
  Scene s;
  for (int i = 0; i < 10; ++i) {  // warm the lists
    s.Move(0.02f);
    s.physics.FixedStep(s.world);
  }
  std::uint64_t allocs = 0;
  for (auto _ : state) {
    // Moving the colliders and reading the counter happen off the clock, so time and allocations
    // both cover FixedStep alone.
    state.PauseTiming();
    s.Move(0.02f);
    const std::uint64_t before = swarmfall::AllocationCounter::count();
    state.ResumeTiming();
    s.physics.FixedStep(s.world);
    state.PauseTiming();
    allocs += swarmfall::AllocationCounter::count() - before;
    state.ResumeTiming();
  }
  state.counters["contacts"] = static_cast<double>(s.physics.contactCount());
  state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TriggerDetection2000)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere2000(benchmark::State& state) {
  Scene s;
  s.physics.FixedStep(s.world);
  std::vector<Collider*> found;
  found.reserve(256);
  // Radius chosen so that about 20 colliders fall inside at this density.
  const float radius = std::sqrt(20.0f / (kColliders / (kArea * kArea)) / 3.14159265f);
  std::uint64_t total = 0, queries = 0;
  float x = 30, z = 30;
  // One untimed query, with a radius of about 6.77, runs before the count starts, so its
  // allocations stay out of the average.
  s.physics.OverlapSphere({x, 0, z}, radius, PhysicsWorld::AllLayers, found);
  const std::uint64_t before = swarmfall::AllocationCounter::count();
  for (auto _ : state) {
    // The centre sweeps from 30 to just over 90 on each axis, which keeps the sphere clear of the
    // square's edges, where fewer colliders would be found. Unequal steps make x and z restart at
    // different times.
    x = x > 90 ? 30 : x + 0.37f;
    z = z > 90 ? 30 : z + 0.23f;
    total += static_cast<std::uint64_t>(s.physics.OverlapSphere({x, 0, z}, radius, PhysicsWorld::AllLayers, found));
    ++queries;
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["found"] = static_cast<double>(total) / static_cast<double>(queries ? queries : 1);
  state.counters["allocs/query"] = benchmark::Counter(
      static_cast<double>(swarmfall::AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapSphere2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
