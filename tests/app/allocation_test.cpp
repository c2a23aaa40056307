/*
 * Checks that a warmed-up world steps 600 frames without one counted allocation while 50 objects
 * keep starting routines and delayed calls.
 */
#include <gtest/gtest.h>

#include "app/allocation_counter.h"
#include "platform/routine/routine.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

using namespace platform;

namespace {

struct Pulser : Component {
  int beats = 0;
  Routine Beat() {
    for (int i = 0; i < 3; ++i) {
      co_await NextFrame{};
      co_await Seconds{0.05f};
      ++beats;
    }
  }
  void Update() override {
    // A routine lasts roughly 12 frames (three rounds of one frame plus 0.05 s), longer than the 7
    // between starts, so runs overlap.
    if (Time::frameCount() % 7 == 0) StartRoutine(Beat());
    if (Time::frameCount() % 11 == 0) Invoke("Ping", 0.1f, [this] { ++beats; });
  }
};

TEST(AllocationTest, SteadyFramesWithRoutinesAndDelayedCallsDoNotAllocate) {
  Time::Reset();
  World world;
  for (int i = 0; i < 50; ++i) world.CreateObject("p")->AddComponent<Pulser>();
  for (int i = 0; i < 600; ++i) world.Step(1.0f / 60);  // warm-up: pools and lists reach their size
  std::uint64_t before = swarmfall::AllocationCounter::count();
  for (int i = 0; i < 600; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(swarmfall::AllocationCounter::count() - before, 0u);
  // Guards against a pass that only means nothing was running.
  EXPECT_GT(world.runningRoutines(), 0u);
}

}  // namespace
