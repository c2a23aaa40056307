#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixture/fresh_engine_test.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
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

class WorldTest : public fixture::FreshEngineTest {
 protected:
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

// A pooled object's second life begins as its first: switched on in the
// middle of a frame's Update, a fresh one and one that ran before both join
// at the next frame, in the order they were switched on. (Before, the one
// that had run before updated at once, so a pool's length, which decides
// how often a slot is fresh, changed the game.)
struct Phases : Component {
  std::vector<std::string>* log;
  std::string name;
  Phases(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void Update() override { log->push_back(name + " Update"); }
  void LateUpdate() override { log->push_back(name + " Late"); }
};

struct Spawner : Component {
  std::vector<GameObject*> toShow;
  bool due = false;
  void Update() override {
    if (!due) return;
    due = false;
    for (GameObject* g : toShow) g->SetActive(true);
  }
};

TEST_F(WorldTest, ObjectsSwitchedOnInAPassJoinNextFrameWhetherFreshOrReused) {
  std::vector<std::string> log;
  auto* spawner = world.CreateObject("spawner")->AddComponent<Spawner>();
  GameObject* reused = world.CreateObject("reused");
  reused->AddComponent<Phases>(&log, "reused");
  GameObject* fresh = world.CreateObject("fresh", nullptr, false);
  fresh->AddComponent<Phases>(&log, "fresh");
  world.Step(1.0f / 60);  // the reused one has its first life
  reused->SetActive(false);
  world.Step(1.0f / 60);
  log.clear();
  spawner->toShow = {fresh, reused};
  spawner->due = true;
  world.Step(1.0f / 60);
  EXPECT_TRUE(log.empty()) << "none runs in the frame it was switched on in";
  world.Step(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"fresh Update", "reused Update", "fresh Late", "reused Late"}))
      << "both from the next frame, in the order they were switched on";
}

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

namespace {

struct Ticker : Component {
  int id;
  std::vector<int>* log;
  Ticker(int i, std::vector<int>* l) : id(i), log(l) {}
  void Update() override { log->push_back(id); }
};

// The order Update runs in: a live component keeps its place; one that was
// hidden, disabled or destroyed at a frame's end has lost it, and joins at
// the end when it comes back. Checked against that rule over many frames of
// a pool turning over, long enough for the world to close up its lists.
TEST(WorldPhaseOrderTest, UpdateOrderKeepsPlacesAndLatecomersJoinAtTheEnd) {
  Time::Reset();
  World world;
  std::vector<int> log;
  constexpr int kCount = 60;
  std::vector<GameObject*> objects;
  std::vector<Ticker*> tickers;
  for (int i = 0; i < kCount; ++i) {
    objects.push_back(world.CreateObject("t" + std::to_string(i)));
    tickers.push_back(objects.back()->AddComponent<Ticker>(i, &log));
  }
  world.Step(1.0f / 60);  // all start, in creation order
  std::vector<int> expected;
  for (int i = 0; i < kCount; ++i) expected.push_back(i);
  ASSERT_EQ(log, expected);

  std::vector<bool> destroyed(kCount, false);
  Random::InitState(11);
  for (int frame = 0; frame < 200; ++frame) {
    std::vector<int> dying;
    // Changes between frames: some go away, some come back, some flicker
    // off and on again before the frame runs (they keep their place).
    for (int k = 0; k < 6; ++k) {
      const int i = Random::Range(0, kCount);
      if (destroyed[static_cast<std::size_t>(i)] || std::find(dying.begin(), dying.end(), i) != dying.end()) continue;
      switch (Random::Range(0, 5)) {
        case 0: objects[static_cast<std::size_t>(i)]->SetActive(!objects[static_cast<std::size_t>(i)]->activeSelf()); break;
        case 1: tickers[static_cast<std::size_t>(i)]->SetEnabled(!tickers[static_cast<std::size_t>(i)]->enabled()); break;
        case 2:
          objects[static_cast<std::size_t>(i)]->SetActive(false);
          objects[static_cast<std::size_t>(i)]->SetActive(true);
          break;
        case 3:
          if (frame % 40 == 7) {
            world.Destroy(objects[static_cast<std::size_t>(i)]);  // it still runs this frame
            dying.push_back(i);
          }
          break;
        default: break;
      }
    }
    // The rule: live ones in their old order, then the ones back since, by id
    // (the order they came back in is the order of the changes above, which
    // the model does not follow; comparing as sets keeps it honest).
    auto live = [&](int i) {
      const auto u = static_cast<std::size_t>(i);
      return !destroyed[u] && objects[u]->activeInHierarchy() && tickers[u]->enabled();
    };
    std::vector<int> kept;
    for (int i : expected)
      if (live(i)) kept.push_back(i);
    std::vector<int> back;
    for (int i = 0; i < kCount; ++i)
      if (live(i) && std::find(kept.begin(), kept.end(), i) == kept.end()) back.push_back(i);
    log.clear();
    world.Step(1.0f / 60);
    ASSERT_GE(log.size(), kept.size()) << "frame " << frame;
    const std::vector<int> head(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(kept.size()));
    ASSERT_EQ(head, kept) << "frame " << frame << ": live components keep their places";
    std::vector<int> tail(log.begin() + static_cast<std::ptrdiff_t>(kept.size()), log.end());
    std::sort(tail.begin(), tail.end());
    ASSERT_EQ(tail, back) << "frame " << frame << ": the ones back since last frame come last";
    expected = log;
    for (int i : dying) destroyed[static_cast<std::size_t>(i)] = true;
  }
}

// A component that naps now and then. In one world it sleeps (passed by);
// in the other it only returns early, as it would without the engine's
// help. Both worlds must run the same hooks in the same order, whatever is
// hidden, disabled, destroyed, put to sleep or woken, between frames or in
// the middle of the walk.
struct Napper : Component {
  int id;
  bool tellsTheEngine;
  bool asleep = false;
  std::vector<int>* log;
  Napper(int i, bool tell, std::vector<int>* l) : id(i), tellsTheEngine(tell), log(l) {}
  void Nap(bool a) {
    asleep = a;
    if (!tellsTheEngine) return;
    if (a) Sleep();
    else Wake();
  }
  void Update() override {
    if (!asleep) log->push_back(id);
  }
};

// Wakes or lulls nappers in the middle of the walk: one before its own
// place, one after it.
struct Lull : Component {
  std::vector<std::pair<Napper*, bool>> due;
  void Update() override {
    for (auto& [n, a] : due) n->Nap(a);
    due.clear();
  }
};

TEST(WorldPhaseOrderTest, SleepersRunInTheOrderTheyWouldHaveHadAwake) {
  struct Side {
    World world;
    std::vector<int> log;
    std::vector<GameObject*> objects;
    std::vector<Napper*> nappers;
    Lull* lull = nullptr;
  };
  constexpr int kCount = 48;
  Time::Reset();
  Side sides[2];
  for (int s = 0; s < 2; ++s) {
    Side& side = sides[s];
    for (int i = 0; i < kCount; ++i) {
      if (i == kCount / 2) side.lull = side.world.CreateObject("lull")->AddComponent<Lull>();
      side.objects.push_back(side.world.CreateObject("n" + std::to_string(i)));
      side.nappers.push_back(side.objects.back()->AddComponent<Napper>(i, s == 1, &side.log));
    }
  }
  std::vector<bool> destroyed(kCount, false);
  Random::InitState(5);
  for (int frame = 0; frame < 300; ++frame) {
    struct Change {
      int what, i;
    };
    std::vector<Change> changes;
    for (int k = 0; k < 8; ++k) changes.push_back({Random::Range(0, 8), Random::Range(0, kCount)});
    for (Side& side : sides) {
      for (const Change& c : changes) {
        const auto u = static_cast<std::size_t>(c.i);
        if (destroyed[u]) continue;
        GameObject* o = side.objects[u];
        Napper* n = side.nappers[u];
        switch (c.what) {
          case 0: o->SetActive(!o->activeSelf()); break;
          case 1: n->SetEnabled(!n->enabled()); break;
          case 2: o->SetActive(false), o->SetActive(true); break;  // keeps its place
          case 3: n->Nap(!n->asleep); break;
          case 4: side.lull->due.push_back({n, false}); break;
          case 5: side.lull->due.push_back({n, true}); break;
          case 6:
            if (frame % 50 == 9) side.world.Destroy(o);
            break;
          default: break;
        }
      }
    }
    for (const Change& c : changes)
      if (c.what == 6 && frame % 50 == 9) destroyed[static_cast<std::size_t>(c.i)] = true;
    for (Side& side : sides) {
      side.log.clear();
      side.world.Step(1.0f / 60);
    }
    ASSERT_EQ(sides[1].log, sides[0].log) << "frame " << frame;
  }
}

}  // namespace

namespace {

// Wakes the sleepers it is given, in its own Update.
struct Alarm : Component {
  int id;
  std::vector<int>* log;
  std::vector<Component*> toWake;
  Alarm(int i, std::vector<int>* l) : id(i), log(l) {}
  void Update() override {
    log->push_back(id);
    for (Component* c : toWake) c->Wake();
    toWake.clear();
  }
};

// A sleeper is passed by but keeps its place: woken before its place in a
// frame it runs there in that frame, woken after it, from the next frame.
// Switched off while asleep it wakes, and loses its place as any other would.
TEST(WorldPhaseOrderTest, ASleeperKeepsItsPlaceAndRunsThereOnceWoken) {
  Time::Reset();
  World world;
  std::vector<int> log;
  constexpr int kCount = 40;
  std::vector<GameObject*> objects;
  std::vector<Alarm*> alarms;
  for (int i = 0; i < kCount; ++i) {
    objects.push_back(world.CreateObject("a" + std::to_string(i)));
    alarms.push_back(objects.back()->AddComponent<Alarm>(i, &log));
  }
  auto step = [&] {
    log.clear();
    world.Step(1.0f / 60);
    return log;
  };
  auto ids = [](std::initializer_list<int> head, int from, int to) {
    std::vector<int> v(head);
    for (int i = from; i < to; ++i) v.push_back(i);
    return v;
  };
  step();
  alarms[1]->Sleep();
  alarms[3]->Sleep();
  EXPECT_TRUE(alarms[3]->asleep());
  EXPECT_EQ(step(), ids({0, 2}, 4, kCount));
  alarms[2]->toWake = {alarms[3], alarms[1]};  // 3 is still to come, 1 has passed
  EXPECT_EQ(step(), ids({0, 2, 3}, 4, kCount));
  EXPECT_EQ(step(), ids({}, 0, kCount)) << "1 back in its own place";

  // Most of the others go (the world closes up its lists): a sleeper keeps its place.
  alarms[30]->Sleep();
  for (int i = 5; i < 30; ++i) world.Destroy(objects[static_cast<std::size_t>(i)]);
  step();
  step();
  EXPECT_EQ(step(), ids({0, 1, 2, 3, 4}, 31, kCount));
  alarms[0]->toWake = {alarms[30]};
  EXPECT_EQ(step(), ids({0, 1, 2, 3, 4}, 30, kCount));

  // Hidden while asleep: awake again, and at the end once shown.
  alarms[2]->Sleep();
  objects[2]->SetActive(false);
  EXPECT_FALSE(alarms[2]->asleep());
  step();
  objects[2]->SetActive(true);
  step();
  std::vector<int> want = ids({0, 1, 3, 4}, 30, kCount);
  want.push_back(2);
  EXPECT_EQ(step(), want);
  // One switched off does not fall asleep.
  alarms[4]->SetEnabled(false);
  alarms[4]->Sleep();
  EXPECT_FALSE(alarms[4]->asleep());
}

}  // namespace
