#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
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

TEST_F(WorldTest, DueCallsRunOneAtATimeEarliestFirstSoACancelledOneNeverRuns) {
  auto* c = world.CreateObject("i")->AddComponent<Waiter>();
  auto* other = world.CreateObject("j")->AddComponent<Waiter>();
  std::vector<std::string> ran;
  // All three fall due within one long frame; the earliest cancels the last.
  other->Invoke("Late", 0.03f, [&] { ran.push_back("Late"); });
  c->Invoke("Second", 0.02f, [&] { ran.push_back("Second"); });
  c->Invoke("First", 0.01f, [&] {
    ran.push_back("First");
    other->CancelInvoke("Late");
    c->Invoke("Now", 0.0f, [&] { ran.push_back("Now"); });  // due at once: this frame, after First
  });
  world.Step(0.05f);
  EXPECT_EQ(ran, (std::vector<std::string>{"First", "Second", "Now"}));
  EXPECT_FALSE(other->IsInvoking("Late"));
}

TEST_F(WorldTest, ARunawayChainOfCallsIsCutAndGoesOnNextFrame) {
  struct Chain : Component {
    int calls = 0;
    void Again() {
      ++calls;
      Invoke("Again", 0.0f, [this] { Again(); });
    }
  };
  std::vector<std::string> lines;
  Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  auto* chain = world.CreateObject("chain")->AddComponent<Chain>();
  chain->Invoke("Again", 0.0f, [chain] { chain->Again(); });
  world.Step(1.0f / 60);
  Log::SetSink({});
  EXPECT_EQ(chain->calls, World::kMaxInvokesPerFrame);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("delayed calls in one frame"), std::string::npos) << lines[0];
  world.Step(1.0f / 60);
  EXPECT_EQ(chain->calls, 2 * World::kMaxInvokesPerFrame) << "the frame after carries on";
}

}  // namespace

namespace {

TEST(WorldFindTest, FindFirstIsFindOfEachNameInTurnInOneWalk) {
  World world;
  world.CreateObject("b");
  world.CreateObject("a", nullptr, false);  // hidden: never found
  GameObject* c = world.CreateObject("c");
  GameObject* a = world.CreateObject("a");
  world.Destroy(world.CreateObject("d"));  // destroyed: never found
  const std::vector<std::initializer_list<std::string_view>> asks = {
      {"a", "b", "c"}, {"x", "c", "b"}, {"b", "a"}, {"x"}, {"d", "x"}, {}};
  for (const auto& names : asks) {
    GameObject* oneByOne = nullptr;
    for (std::string_view n : names)
      if (!oneByOne) oneByOne = world.Find(n);
    EXPECT_EQ(world.FindFirst(names), oneByOne);
  }
  EXPECT_EQ(world.FindFirst({"a", "b"}), a);
  EXPECT_EQ(world.FindFirst({"x", "c", "b"}), c);
  EXPECT_EQ(world.FindFirst({"d", "x"}), nullptr);
}

}  // namespace
