// The application's frame runs its phases in one fixed order, which every
// gameplay rule leans on: input, fixed steps with their trigger contacts,
// Update, due delayed calls, routines, navigation, LateUpdate, and the
// destruction of what was destroyed during the frame. This records one frame
// of the real application loop and fails on any reordering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_app.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

using namespace platform;

namespace {

struct PhaseLog {
  std::vector<std::string> lines;
  const NavAgent* walker = nullptr;
  Vector3 seen{};
  bool recording = false;
  // Every entry first checks whether the walker has moved since the last
  // one: that is where navigation ran.
  void Add(const char* phase) {
    if (!recording) return;
    const Vector3 now = walker->transform()->position();
    if (!(now == seen)) lines.emplace_back("navigation");
    seen = now;
    lines.emplace_back(phase);
  }
};

struct Recorder : Component {
  PhaseLog* log = nullptr;
  void FixedUpdate() override { log->Add("fixed"); }
  void OnTriggerEnter(Collider&) override { log->Add("trigger"); }
  void Update() override {
    log->Add("update");
    if (log->recording) world()->Destroy(gameObject());
  }
  void LateUpdate() override { log->Add("late"); }
  void OnDestroy() override { log->Add("destroy"); }
  Routine Wait() {
    co_await NextFrame{};
    log->Add("routine");
  }
};

TEST(FrameOrder, InputFixedTriggersUpdateCallsRoutinesNavigationLateDestroy) {
  PhaseLog log;
  swarmfall::GameApp app({});  // the application's frame, without its scenes
  World& world = app.world();
  app.SetAfterUi([&] { log.Add("input"); });

  world.CreateObject("ground")->AddComponent<NavSurface>()->Build({0, 0, 0}, 100, 100);
  GameObject* walkerObject = world.CreateObject("walker");
  auto* walker = walkerObject->AddComponent<NavAgent>();
  log.walker = walker;

  GameObject* zone = world.CreateObject("zone");
  zone->AddComponent<SphereCollider>()->isTrigger = true;
  auto* rec = zone->AddComponent<Recorder>();
  rec->log = &log;
  GameObject* visitor = world.CreateObject("visitor");
  visitor->transform.localPosition = {30, 0, 0};
  visitor->AddComponent<SphereCollider>();

  app.Frame(0.02f);  // everything starts; one physics step per frame from here on
  walker->SetDestination({20, 0, 20});
  visitor->transform.localPosition = {0.5f, 0, 0};  // overlaps the zone at the next step
  rec->Invoke("Call", 0.0f, [&] { log.Add("call"); });
  rec->StartRoutine(rec->Wait());
  log.seen = walker->transform()->position();
  log.recording = true;
  app.Frame(0.02f);
  log.recording = false;

  EXPECT_EQ(log.lines, (std::vector<std::string>{"input", "fixed", "trigger", "update", "call", "routine",
                                                 "navigation", "late", "destroy"}));
}

}  // namespace
