#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "platform/time/time.h"

using namespace platform;

namespace {

struct Recorder : Component {
  std::vector<std::string>* log;
  explicit Recorder(std::vector<std::string>* l) : log(l) {}
  void Awake() override { log->push_back("Awake"); }
  void OnEnable() override { log->push_back("OnEnable"); }
  void Start() override { log->push_back("Start"); }
  void Update() override { log->push_back("Update"); }
  void OnDisable() override { log->push_back("OnDisable"); }
  void OnDestroy() override { log->push_back("OnDestroy"); }
};

struct Waiter : Component {
  int steps = 0;
  Routine Run() {
    ++steps;
    co_await NextFrame{};
    ++steps;
    co_await Seconds{1.0f};
    ++steps;
  }
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  World world;
};

TEST_F(WorldTest, LifeCycleOrderFromCreationToDestruction) {
  std::vector<std::string> log;
  GameObject* go = world.CreateObject("a", nullptr, false);
  go->AddComponent<Recorder>(&log);
  EXPECT_TRUE(log.empty()) << "an inactive object's components are not woken";
  go->SetActive(true);
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  go->SetActive(false);
  world.Destroy(go);
  world.Step(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "Update", "OnDisable",
                                           "OnDestroy"}));
}

TEST_F(WorldTest, RoutineWaitsAndStopsWithItsObject) {
  GameObject* go = world.CreateObject("w");
  auto* w = go->AddComponent<Waiter>();
  w->StartRoutine(w->Run());
  EXPECT_EQ(w->steps, 1) << "runs at once up to its first wait";
  world.Step(1.0f / 60);
  EXPECT_EQ(w->steps, 2);
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(w->steps, 2);
  go->SetActive(false);
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(w->steps, 2) << "deactivation stops the routine";
  EXPECT_EQ(world.runningRoutines(), 0u);
}

TEST_F(WorldTest, DelayedCallsFollowScaledTimeAndSurviveDeactivation) {
  GameObject* go = world.CreateObject("i");
  auto* c = go->AddComponent<Waiter>();
  int fired = 0;
  c->Invoke("Fire", 0.5f, [&] { ++fired; });
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(fired, 0);
  Time::SetTimeScale(1.0f);
  go->SetActive(false);
  for (int i = 0; i < 29; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(fired, 0);
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  EXPECT_EQ(fired, 1);
}

}  // namespace
