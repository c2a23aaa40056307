#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fixture/fresh_engine_test.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

using namespace platform;

namespace {

// Writes "enter:<other>" / "exit:<other>" for every trigger notification.
struct ContactLog : Component {
  // Each entry copies the other object's name, so the log stays readable after that object has
  // been destroyed.
  std::vector<std::string> events;
  void OnTriggerEnter(Collider& other) override { events.push_back("enter:" + other.gameObject()->name); }
  void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.gameObject()->name); }
};

// Moves its object by a fixed amount every physics step.
struct StepMover : Component {
  Vector3 perStep;
  explicit StepMover(Vector3 d) : perStep(d) {}
  void FixedUpdate() override { transform()->Translate(perStep); }
};

class PhysicsTest : public fixture::FreshEngineTest {
 protected:

  // Creates an object with a single collider, a sphere unless another shape is named, and returns
  // the collider. Position and layer are set before the component is added, so the collider joins
  // where it is meant to stand; the trigger flag can only be set afterwards, on the new component.
  // Shape sizes keep their defaults until the test changes them.
  template <class C = SphereCollider>
  C* Make(const std::string& name, Vector3 pos, bool trigger = false, int layer = 0) {
    GameObject* go = world.CreateObject(name);
    go->transform.localPosition = pos;
    go->layer = layer;
    C* c = go->AddComponent<C>();
    c->isTrigger = trigger;
    return c;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(0.02f);  // one physics step per frame
  }

  World world;
  // Must stay below world, because members are initialised in declaration order and this reference
  // comes from a call on world.
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  std::vector<Collider*> found;
};

// Keeps the order of the input, so comparing the result with a list checks the order of the hits
// as well as the set.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
  std::vector<std::string> n;
  for (Collider* c : cs) n.push_back(c->gameObject()->name);
  return n;
}

// ---- trigger contacts ----------------------------------------------------------------------

TEST_F(PhysicsTest, MoverThroughTriggerGetsOneEnterAndOneExitAtAnySpeed) {
  // Per-step distances: slow (inside for many steps), faster than the trigger
  // is wide, and far faster (it would be skipped by a check at step ends only).
  for (float perStep : {0.1f, 1.5f, 6.0f}) {
    SCOPED_TRACE(perStep);
    auto* zone = Make("zone", {0, 0, 0}, true);
    auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    auto* bullet = Make("bullet", {-8, 0, 0});
    bullet->radius = 0.1f;
    auto* bulletLog = bullet->gameObject()->AddComponent<ContactLog>();
    bullet->gameObject()->AddComponent<StepMover>(Vector3{perStep, 0, 0});
    // Enough steps to carry the bullet from x = -8 past x = 8, plus two. At 6 per step that is 2 +
    // 2 = 4 steps, with stops at -2, 4, 10 and 16: none lies inside the trigger, so the contact
    // must come from the path between -2 and 4. At 0.1 it is about 162 steps, and the enter must
    // not repeat while the bullet is inside.
    Steps(static_cast<int>(16.0f / perStep) + 2);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:bullet", "exit:bullet"}));
    EXPECT_EQ(bulletLog->events, (std::vector<std::string>{"enter:zone", "exit:zone"}));
    world.Destroy(zone->gameObject());
    world.Destroy(bullet->gameObject());
    // A frame of zero length lets the world deal with the destroyed objects before the next round
    // creates new ones with the same names, without adding simulated time.
    world.Step(0.0f);
  }
}

TEST_F(PhysicsTest, JumpFartherThanTeleportDistanceIsNotSwept) {
  auto* zone = Make("zone", {0, 0, 0}, true);
  auto* log = zone->gameObject()->AddComponent<ContactLog>();
  auto* thing = Make("thing", {-20, 0, 0});
  // The first step gives the object a known position at -20, so that the next one has a start
  // point from which a sweep could be made.
  Steps(1);
  // A jump of 40 units straight across the zone. The 6 units per step of the test above still
  // count as movement; this distance must not, or reused objects would trigger whatever lies
  // between their old and new places.
  thing->transform()->localPosition = {20, 0, 0};  // e.g. a pool object put back
  Steps(1);
  EXPECT_TRUE(log->events.empty());
}

// Covers three ways a collider can vanish while in contact. None may send an exit, and the old
// contact must really be forgotten, which is proved by a second enter when the collider returns.
TEST_F(PhysicsTest, LeavingByAnyMeansDropsContactsWithoutExit) {
  enum Way { DisableCollider, DeactivateObject, DestroyObject };
  for (Way way : {DisableCollider, DeactivateObject, DestroyObject}) {
    SCOPED_TRACE(way);
    auto* zone = Make("zone", {0, 0, 0}, true);
    auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    auto* enemy = Make("enemy", {0.5f, 0, 0});
    Steps(1);
    // Fatal on failure, since the rest of the round means nothing unless the contact exists first.
    ASSERT_EQ(zoneLog->events, (std::vector<std::string>{"enter:enemy"}));
    if (way == DisableCollider) enemy->SetEnabled(false);
    if (way == DeactivateObject) enemy->gameObject()->SetActive(false);
    if (way == DestroyObject) world.Destroy(enemy->gameObject());
    Steps(3);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:enemy"})) << "no exit for a silent leave";
    // Only the two reversible ways are undone. A destroyed enemy must not be touched again, which
    // is also why the cleanup below skips it.
    if (way == DisableCollider) enemy->SetEnabled(true);
    if (way == DeactivateObject) enemy->gameObject()->SetActive(true);
    Steps(1);
    // The log is never cleared within a round: one enter from the start, plus a second one if the
    // enemy came back. After a destroy nothing returns, so the count stays at 1.
    const std::size_t expected = way == DestroyObject ? 1 : 2;
    EXPECT_EQ(zoneLog->events.size(), expected) << "coming back gives a fresh enter";
    world.Destroy(zone->gameObject());
    if (way != DestroyObject) world.Destroy(enemy->gameObject());
    world.Step(0.0f);
  }
}

// Callbacks may change the colliders being reported. Here the gem overlaps two solids in the same
// step, and the first enter switches off its collider while the second contact is still pending.
TEST_F(PhysicsTest, TriggerDisabledByItsOwnEnterCallbackSendsNothingMore) {
  struct SelfDisabler : Component {
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override {
      ++enters;
      // Runs in the middle of delivery, so the physics world has to check that a collider is still
      // enabled before it sends each further notification.
      gameObject()->GetComponent<Collider>()->SetEnabled(false);
    }
    void OnTriggerExit(Collider&) override { ++exits; }
  };
  auto* gem = Make("gem", {0, 0, 0}, true);
  auto* d = gem->gameObject()->AddComponent<SelfDisabler>();
  Make("a", {0.3f, 0, 0});
  Make("b", {-0.3f, 0, 0});
  Steps(3);
  EXPECT_EQ(d->enters, 1) << "the second contact of the same step was dropped with the collider";
  EXPECT_EQ(d->exits, 0);
}

TEST_F(PhysicsTest, IgnoredLayerPairsMakeNoContactsAndTwoSolidsNeverDo) {
  physics.IgnoreLayerCollision(3, 4);
  // Asked with the layers swapped, because the ignore setting belongs to the pair and not to an
  // order of its two layers.
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(4, 3));
  auto* zone = Make("zone", {0, 0, 0}, true, 3);
  auto* log = zone->gameObject()->AddComponent<ContactLog>();
  Make("ignored", {0.2f, 0, 0}, false, 4);
  Make("seen", {-0.2f, 0, 0}, false, 5);
  // Far from the zone and overlapping only solid2, so an event in this log could come only from a
  // contact between two solids.
  auto* solid = Make("solid", {10, 0, 0});
  auto* solidLog = solid->gameObject()->AddComponent<ContactLog>();
  Make("solid2", {10.2f, 0, 0});
  Steps(2);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter:seen"}));
  EXPECT_TRUE(solidLog->events.empty());
}

TEST_F(PhysicsTest, ContactsBetweenTriggersAndLargeVolumesComeOnceEach) {
  auto* wall = Make<BoxCollider>("wall", {0, 0, 0}, true);
  // Reaches from x = -200 to 200 and from z = -0.5 to 0.5. The spheres at z = 0.8 overlap its
  // face, and at x = 150 and -150 they are too far apart to touch each other.
  wall->size = {400, 2, 1};  // far more cells than a small volume: kept out of the grid
  auto* wallLog = wall->gameObject()->AddComponent<ContactLog>();
  auto* a = Make("a", {150, 0, 0.8f}, true);
  auto* aLog = a->gameObject()->AddComponent<ContactLog>();
  auto* b = Make("b", {-150, 0, 0.8f}, true);
  (void)b;
  Steps(2);
  // The second step must add nothing, and a pair of triggers is still one contact although both
  // sides are notified. Hence two contacts in total, one for each sphere with the wall.
  EXPECT_EQ(wallLog->events, (std::vector<std::string>{"enter:a", "enter:b"}));
  EXPECT_EQ(aLog->events, (std::vector<std::string>{"enter:wall"}));
  EXPECT_EQ(physics.contactCount(), 2u);
}

TEST_F(PhysicsTest, EveryPairAcrossLayersComesOnceWhicheverSideLooks) {
  // Layer 1 is all triggers (a pile of gems), layer 2 holds a solid and a
  // trigger; layers 3 and 4 each mix a trigger and a solid. Everything of a
  // group overlaps; only pairs with a trigger among them make contacts.
  std::vector<ContactLog*> gems;
  for (int i = 0; i < 6; ++i) gems.push_back(Make("gem", {0.1f * static_cast<float>(i), 0, 0}, true, 1)
                                                 ->gameObject()->AddComponent<ContactLog>());
  // The gems overlap one another and are all triggers, so without this they would also log each
  // other.
  physics.IgnoreLayerCollision(1, 1);
  auto* player = Make("player", {0.2f, 0, 0}, false, 2)->gameObject()->AddComponent<ContactLog>();
  auto* pickup = Make("pickup", {0.3f, 0, 0}, true, 2)->gameObject()->AddComponent<ContactLog>();
  auto* t3 = Make("t3", {20, 0, 0}, true, 3)->gameObject()->AddComponent<ContactLog>();
  auto* s3 = Make("s3", {20.1f, 0, 0}, false, 3)->gameObject()->AddComponent<ContactLog>();
  auto* t4 = Make("t4", {20.2f, 0, 0}, true, 4)->gameObject()->AddComponent<ContactLog>();
  auto* s4 = Make("s4", {20.3f, 0, 0}, false, 4)->gameObject()->AddComponent<ContactLog>();
  // With the pairs inside layers 3 and 4 ignored, only pairs across the two layers remain: t3 with
  // t4, t3 with s4 and s3 with t4. The pair s3 and s4 makes no contact because both are solid.
  physics.IgnoreLayerCollision(3, 3);
  physics.IgnoreLayerCollision(4, 4);
  Steps(2);
  for (ContactLog* g : gems) EXPECT_EQ(g->events, (std::vector<std::string>{"enter:player", "enter:pickup"}));
  EXPECT_EQ(player->events.size(), 7u);  // one enter per gem, and the pickup
  EXPECT_EQ(pickup->events.size(), 7u);  // the gems and the player
  EXPECT_EQ(t3->events, (std::vector<std::string>{"enter:t4", "enter:s4"}));
  EXPECT_EQ(s3->events, (std::vector<std::string>{"enter:t4"}));
  EXPECT_EQ(t4->events, (std::vector<std::string>{"enter:t3", "enter:s3"}));
  EXPECT_EQ(s4->events, (std::vector<std::string>{"enter:t3"}));
  // In order: the gems with the player, the gems with the pickup, the player with the pickup, and
  // the three pairs across layers 3 and 4.
  EXPECT_EQ(physics.contactCount(), 6u + 6u + 1u + 3u);
}

TEST_F(PhysicsTest, AVolumeFollowsEveryChangeItIsMadeOf) {
  // A volume is rebuilt only when something it is made of changed: the
  // transforms above it, its centre or its size. Each change below makes or
  // breaks the contact with a trigger at the origin.
  auto* zone = Make("zone", {0, 0, 0}, true);
  auto* log = zone->gameObject()->AddComponent<ContactLog>();
  GameObject* holder = world.CreateObject("holder");
  holder->transform.localPosition = {10, 0, 0};
  GameObject* other = world.CreateObject("other");
  other->transform.localPosition = {0.2f, 0, 0};
  auto* ball = Make("ball", {0, 0, 0});
  // Passing false keeps the local position, so the ball lands at the holder's x = 10. If it kept
  // its world position it would stay in the zone, and the check below would find an enter.
  ball->transform()->SetParent(&holder->transform, false);
  Steps(2);
  ASSERT_TRUE(log->events.empty());
  struct Change {
    const char* what;
    std::function<void()> apply;
    const char* expect;
  };
  // Each row builds on the state left by the earlier ones, so their order matters. Ball centre
  // along x: 0.8; still 0.8 with a smaller radius; 0.8 - 0.5 = 0.3; 0.8 - 8 * 0.5 = -3.2; 4 - 4 =
  // 0; turned by 180 degrees, 4 + 4 = 8; under the other parent, 0.2 - 0.5 = -0.3; finally 0.2 - 5
  // = -4.8. Enter and exit therefore alternate.
  const Change changes[] = {
      {"the parent moves", [&] { holder->transform.localPosition = {0.8f, 0, 0}; }, "enter:ball"},
      {"the radius shrinks", [&] { ball->radius = 0.1f; }, "exit:ball"},
      {"the centre shifts", [&] { ball->center = {-0.5f, 0, 0}; }, "enter:ball"},
      {"the parent scales", [&] { holder->transform.localScale = {8, 8, 8}; }, "exit:ball"},  // centre at -3.2
      {"the parent moves back", [&] { holder->transform.localPosition = {4, 0, 0}; }, "enter:ball"},
      {"the parent turns", [&] { holder->transform.localRotation = Quaternion::Euler({0, 180, 0}); }, "exit:ball"},
      {"it moves to another parent", [&] { ball->transform()->SetParent(&other->transform, false); }, "enter:ball"},
      {"its centre moves away", [&] { ball->center = {-5, 0, 0}; }, "exit:ball"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // Cleared before each change, so the log holds only what that one change caused.
    log->events.clear();
    c.apply();
    Steps(1);
    EXPECT_EQ(log->events, (std::vector<std::string>{c.expect}));
  }
}

// Keeps the colliders its own object touches, by its enter and exit notifications.
struct Touching : Component {
  std::set<const Collider*> others;
  void OnTriggerEnter(Collider& other) override { others.insert(&other); }
  void OnTriggerExit(Collider& other) override { others.erase(&other); }
};

// A crowd on three layers walks about for many steps, in steps shorter and
// longer than a cell, changing layers now and then, some lying at rest for a
// while, with the cell size changed halfway: after every step each collider's contacts and every query answer
// are exactly what testing every pair by hand gives.
TEST_F(PhysicsTest, ContactsAndQueriesMatchEveryPairTestedByHandWhileACrowdRoams) {
  physics.IgnoreLayerCollision(1, 1);
  physics.IgnoreLayerCollision(1, 3);
  std::uint32_t seed = 7;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<SphereCollider*> crowd;
  std::vector<Touching*> touching;
  for (int i = 0; i < 60; ++i) {
    auto* c = Make("c" + std::to_string(i), {next() * 30, 0, next() * 30}, i % 3 != 0, 1 + i % 3);
    c->radius = 0.3f + next() * (i % 10 == 0 ? 6.0f : 1.5f);
    crowd.push_back(c);
    touching.push_back(c->gameObject()->AddComponent<Touching>());
  }
  for (int step = 0; step < 120; ++step) {
    if (step == 60) physics.cellSize = 2.5f;
    for (SphereCollider* c : crowd) {
      if (next() < 0.05f) c->SetResting(!c->resting());
      if (c->resting()) continue;  // lies still until woken
      const float reach = next() < 0.1f ? 6.0f : 0.4f;
      c->transform()->localPosition += Vector3{(next() - 0.5f) * reach, 0, (next() - 0.5f) * reach};
      if (next() < 0.02f) c->gameObject()->layer = 1 + static_cast<int>(next() * 3) % 3;
    }
    Steps(1);
    SCOPED_TRACE(step);
    for (std::size_t i = 0; i < crowd.size(); ++i) {
      std::set<const Collider*> expect;
      for (std::size_t j = 0; j < crowd.size(); ++j) {
        const Collider& a = *crowd[i];
        const Collider& b = *crowd[j];
        if (i == j || physics.GetIgnoreLayerCollision(a.layer(), b.layer()) || !(a.isTrigger || b.isTrigger)) continue;
        if (ColliderShape::Overlap(a.WorldShape(), b.WorldShape())) expect.insert(&b);
      }
      ASSERT_EQ(touching[i]->others, expect) << crowd[i]->gameObject()->name;
    }
    const Vector3 at{next() * 30, 0, next() * 30};
    const float radius = next() * 8;
    const std::uint32_t mask = step % 2 ? Physics::AllLayers : 1u << 2;
    std::vector<Collider*> expect;
    const ColliderShape probe = ColliderShape::Sphere(at, radius);
    for (SphereCollider* c : crowd)
      if (((mask >> c->layer()) & 1u) && ColliderShape::Overlap(probe, c->WorldShape())) expect.push_back(c);
    physics.OverlapSphere(at, radius, mask, found);
    std::set<Collider*> got(found.begin(), found.end());
    ASSERT_EQ(got, std::set<Collider*>(expect.begin(), expect.end()));
  }
}

// ---- queries ---------------------------------------------------------------------------------

// Volumes at rest sit in a grid of their own: a mover passing through them,
// queries, two resting triggers touching each other and a resting one woken
// to move all behave as for volumes that move.
TEST_F(PhysicsTest, CollidersAtRestMakeTheSameContactsAndAnswerTheSameQueries) {
  for (bool rest : {false, true}) {
    SCOPED_TRACE(rest);
    std::vector<SphereCollider*> gems;
    for (int i = 0; i < 3; ++i) {
      gems.push_back(Make("gem" + std::to_string(i), {static_cast<float>(3 * i), 0, 0}, true, 1));
      gems.back()->SetResting(rest);
    }
    auto* twin = Make("twin", {0.5f, 0, 0}, true, 1);  // touches gem0 from the start
    twin->SetResting(rest);
    auto* gemLog = gems[1]->gameObject()->AddComponent<ContactLog>();
    auto* twinLog = twin->gameObject()->AddComponent<ContactLog>();
    auto* sweeper = Make("sweeper", {-4, 0, 5}, true, 2);
    sweeper->gameObject()->AddComponent<StepMover>(Vector3{0, 0, -0.5f});
    Steps(2);
    physics.OverlapSphere({3, 0, 0}, 0.2f, 1u << 1, found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"gem1"}));
    EXPECT_EQ(twinLog->events, (std::vector<std::string>{"enter:gem0"}));
    // A mover crossing the row meets only what lies on its way.
    auto* runner = Make("runner", {3, 0, 4}, false, 2);
    runner->gameObject()->AddComponent<StepMover>(Vector3{0, 0, -0.5f});
    Steps(20);
    EXPECT_EQ(gemLog->events, (std::vector<std::string>{"enter:runner", "exit:runner"}));
    // Woken and carried away, gem1 is found where it lay until the next sync, then where it went.
    gems[1]->SetResting(false);
    gems[1]->transform()->localPosition = {3, 0, 40};
    physics.OverlapSphere({3, 0, 0}, 0.2f, 1u << 1, found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"gem1"}));
    Steps(1);
    physics.OverlapSphere({3, 0, 0}, 0.2f, 1u << 1, found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{}));
    physics.OverlapSphere({3, 0, 40}, 0.2f, 1u << 1, found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"gem1"}));
    // The twin parted from gem0 by a wake-up leaves it with an exit.
    twin->SetResting(false);
    twin->transform()->localPosition = {0.5f, 0, 30};
    Steps(1);
    EXPECT_EQ(twinLog->events, (std::vector<std::string>{"enter:gem0", "exit:gem0"}));
    for (auto* g : gems) world.Destroy(g->gameObject());
    for (Collider* c : {static_cast<Collider*>(twin), static_cast<Collider*>(sweeper), static_cast<Collider*>(runner)})
      world.Destroy(c->gameObject());
    world.Step(0.0f);
  }
}

TEST_F(PhysicsTest, OverlapSphereSeesTriggersButNotInactiveDisabledOrMaskedColliders) {
  // The colliders at distance 1 all lie within reach of the query, so a missing one was left out
  // for its state or its layer and not for its position. Only the one at x = 5 is out of range.
  Make("solid", {1, 0, 0}, false, 8);
  Make("trigger", {0, 1, 0}, true, 8);
  Make("otherLayer", {0, 0, 1}, false, 9);
  Make("inactive", {-1, 0, 0}, false, 8)->gameObject()->SetActive(false);
  Make("disabled", {0, -1, 0}, false, 8)->SetEnabled(false);
  Make("far", {5, 0, 0}, false, 8);
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1.0f, 1u << 8, found), 2);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"solid", "trigger"}));
  // The static call must reach the same world as the member call. The mask has one bit per layer,
  // so adding bit 9 brings in the third collider.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f, (1u << 8) | (1u << 9), found), 3);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"solid", "trigger", "otherLayer"}));
}

TEST_F(PhysicsTest, OverlapResultsComeInTheSameOrderWhateverTheQuery) {
  // Many colliders over several cells; the order is fixed by slot, not by
  // where the query starts or how the grid buckets them.
  for (int i = 0; i < 40; ++i) Make("c" + std::to_string(i), {static_cast<float>(i % 8) * 1.3f - 5, 0, static_cast<float>(i / 8) * 1.7f - 4});
  world.Step(0.02f);
  std::vector<Collider*> sphere, box;
  physics.OverlapSphere({0, 0, 0}, 30.0f, Physics::AllLayers, sphere);
  physics.OverlapBox({0, 0, 0}, {30, 30, 30}, Physics::AllLayers, box);
  ASSERT_EQ(sphere.size(), 40u);
  EXPECT_EQ(sphere, box);
  for (std::size_t i = 1; i < sphere.size(); ++i)
    EXPECT_EQ(sphere[i]->gameObject()->name, "c" + std::to_string(i));
  // Freed slots are reused: a new collider takes the place of the one that left.
  sphere[3]->SetEnabled(false);
  Make("late", {0, 0, 0});
  physics.OverlapSphere({0, 0, 0}, 30.0f, Physics::AllLayers, sphere);
  EXPECT_EQ(sphere[3]->gameObject()->name, "late");
}

TEST_F(PhysicsTest, OverlapTestsUseTheTrueShapeNotItsBounds) {
  struct Case {
    const char* what;
    bool box;
    Vector3 pos;
    float radius;
    bool hit;
  };
  // A unit box and a ball of radius 1 at the origin; probes are small spheres.
  auto* cube = Make<BoxCollider>("cube", {0, 0, 0});
  cube->size = {2, 2, 2};
  cube->gameObject()->layer = 1;
  auto* ball = Make("ball", {0, 0, 0});
  ball->radius = 1.0f;
  ball->gameObject()->layer = 2;
  // The box reaches 1 from the origin on each axis. At the box corner the gap is 0.6 * sqrt(3) =
  // 1.04, more than the radius 0.9, though the bounds overlap; with 1.3 it is 0.52, less than 0.6.
  // For the ball the centres are 1.56 apart against radii adding up to 1.5, then 1.21 against 1.3.
  // Exact touching, as in the first row, counts as a hit.
  const Case cases[] = {
      {"box face touch", true, {1.5f, 0, 0}, 0.5f, true},
      {"box corner miss inside bounds", true, {1.6f, 1.6f, 1.6f}, 0.9f, false},
      {"box corner hit", true, {1.3f, 1.3f, 1.3f}, 0.6f, true},
      {"ball diagonal miss inside bounds", false, {0.9f, 0.9f, 0.9f}, 0.5f, false},
      {"ball diagonal hit", false, {0.7f, 0.7f, 0.7f}, 0.3f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The masks 2 and 4 are the bits of layers 1 and 2. They keep the cube and the ball apart,
    // since both stand at the origin.
    const int n = physics.OverlapSphere(c.pos, c.radius, c.box ? 2u : 4u, found);
    EXPECT_EQ(n, c.hit ? 1 : 0);
  }
  // An axis-aligned query box beside a box turned by 45°: the bounds touch, the boxes do not.
  cube->transform()->localRotation = Quaternion::Euler(0, 45, 0);
  // The rotation was written to the transform after the cube had joined, so it has to be synced
  // before the queries read it.
  physics.SyncTransforms();
  // The turned cube has its face 1 from the origin along the diagonal and its corner at 1.41 on
  // the x axis. The query box, given by half sizes, has its nearest corner at (1.1, 1.1), which is
  // 1.56 along the diagonal: a miss. Centred on the x axis it starts at 1.1, short of 1.41: a hit.
  EXPECT_EQ(physics.OverlapBox({1.6f, 0, 1.6f}, {0.5f, 0.5f, 0.5f}, 2u, found), 0);
  EXPECT_EQ(physics.OverlapBox({1.6f, 0, 0}, {0.5f, 0.5f, 0.5f}, 2u, found), 1);
  // A query box turned the same way fits flush along the face.
  EXPECT_EQ(physics.OverlapBox({1.3f, 0, 1.3f}, {0.3f, 0.3f, 0.3f}, 2u, found, Quaternion::Euler(0, 45, 0)), 0);
}

TEST_F(PhysicsTest, CapsuleAndScaledSphereQueries) {
  auto* body = Make<CapsuleCollider>("body", {0, 1, 0});
  body->radius = 0.5f;
  body->height = 2.0f;  // from y = 0 to y = 2
  // Directly above, the gap to the top is 0.2, under the radius 0.3. The next probe is just as
  // high but off to the side: it is about 0.995 from the cap's centre at y = 1.5, more than 0.5 +
  // 0.3, so the rounded end is missed although the bounds overlap.
  EXPECT_EQ(physics.OverlapSphere({0, 2.2f, 0}, 0.3f, Physics::AllLayers, found), 1);
  EXPECT_EQ(physics.OverlapSphere({0.5f, 2.2f, 0.5f}, 0.3f, Physics::AllLayers, found), 0);
  EXPECT_EQ(physics.OverlapBox({0.7f, 1, 0}, {0.25f, 0.25f, 0.25f}, Physics::AllLayers, found), 1);

  // A sphere trigger grows with its object's scale (a range bonus of 20 %).
  auto* field = Make("field", {10, 0, 0}, true);
  field->radius = 3.0f;
  field->transform()->localScale = {1.2f, 1.2f, 1.2f};
  physics.SyncTransforms();
  // The scaled radius is 3 * 1.2 = 3.6, which puts the edge at x = 13.6, between the two probes.
  EXPECT_EQ(physics.OverlapSphere({13.5f, 0, 0}, 0.05f, Physics::AllLayers, found), 1);
  EXPECT_EQ(physics.OverlapSphere({13.7f, 0, 0}, 0.05f, Physics::AllLayers, found), 0);
}

TEST_F(PhysicsTest, QueriesFollowMovesOnceSynced) {
  auto* enemy = Make("enemy", {0, 0, 0});
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, Physics::AllLayers, found), 1);
  enemy->transform()->localPosition = {10, 0, 0};
  world.Step(1.0f / 60);  // a new frame syncs
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, Physics::AllLayers, found), 0);
  EXPECT_EQ(physics.OverlapSphere({10, 0, 0}, 1, Physics::AllLayers, found), 1);
}

TEST_F(PhysicsTest, AColliderThatJoinsMidFrameIsFoundByTheNextQueryWhereItStands) {
  auto* enemy = Make("enemy", {0, 0, 0});
  world.Step(1.0f / 60);
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, Physics::AllLayers, found), 1);  // the frame's sync
  enemy->transform()->localPosition = {10, 0, 0};
  // A shot leaves its pool at a new spot; one is switched off and on again.
  GameObject* shot = world.CreateObject("shot", nullptr, false);
  shot->transform.localPosition = {20, 0, 0};
  shot->AddComponent<SphereCollider>()->isTrigger = true;
  shot->SetActive(true);
  // Leaving and joining again makes the physics world read the enemy's moved transform without
  // waiting for the next frame's sync.
  enemy->SetEnabled(false);
  enemy->SetEnabled(true);
  EXPECT_EQ(physics.OverlapSphere({20, 0, 0}, 1, Physics::AllLayers, found), 1);
  EXPECT_EQ(Names(found), std::vector<std::string>{"shot"});
  EXPECT_EQ(physics.OverlapSphere({10, 0, 0}, 1, Physics::AllLayers, found), 1) << "re-enabled: read again";
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, Physics::AllLayers, found), 0);
  shot->SetActive(false);
  EXPECT_EQ(physics.OverlapSphere({20, 0, 0}, 1, Physics::AllLayers, found), 0) << "gone again";
  // The next regular sync must leave the enemy where the early read had put it.
  world.Step(1.0f / 60);
  EXPECT_EQ(physics.OverlapSphere({10, 0, 0}, 1, Physics::AllLayers, found), 1);
}

TEST_F(PhysicsTest, SphereCastDownFindsTheGroundAndWhatStandsOnIt) {
  auto* ground = Make<BoxCollider>("ground", {0, -0.5f, 0}, false, 6);
  // The top face is at y = -0.5 + 0.5 = 0. A sphere of radius 1 starting at y = 10 touches it
  // after 10 - 1 = 9, which is why a cast limited to 8.5 finds nothing.
  ground->size = {200, 1, 200};
  auto* crate = Make<BoxCollider>("crate", {20, 0.5f, 0}, false, 7);
  crate->size = {1, 1, 1};
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCastDown({3, 10, 4}, 1, 20, 1u << 6, hit));
  EXPECT_EQ(hit.collider, ground);
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 3, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  EXPECT_NEAR(hit.point.z, 4, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);

  EXPECT_FALSE(physics.SphereCastDown({3, 10, 4}, 1, 8.5f, 1u << 6, hit)) << "too short";
  EXPECT_FALSE(physics.SphereCastDown({3, 10, 4}, 1, 20, 1u << 7, hit)) << "masked out";
  EXPECT_FALSE(physics.SphereCastDown({3, -5, 4}, 1, 20, 1u << 6, hit)) << "starts below";

  ASSERT_TRUE(physics.SphereCastDown({20, 10, 0}, 1, 20, (1u << 6) | (1u << 7), hit));
  EXPECT_EQ(hit.collider, crate) << "the crate on the ground is met first";
  // The crate's top is at y = 1, so the sphere stops one unit earlier than on the ground: 10 - 1 -
  // 1 = 8.
  EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);

  // The sphere reaches down to y = -0.5, already into the ground. That counts as a hit at distance
  // 0, with the point still on the top face.
  ASSERT_TRUE(physics.SphereCastDown({-5, 0.5f, 0}, 1, 20, 1u << 6, hit));
  EXPECT_EQ(hit.distance, 0.0f) << "already touching at the start";
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
}

TEST_F(PhysicsTest, ClosestPointOnEachShape) {
  auto* ball = Make("ball", {0, 0, 0});
  ball->radius = 2;
  auto* wall = Make<BoxCollider>("wall", {10, 0, 0});
  // After the turn the wall covers x from 5 to 15, y from -1 to 1 and z from -1 to 1. Clamping
  // (20, 3, 0) to those ranges gives (15, 1, 0).
  wall->size = {2, 2, 10};
  wall->transform()->localRotation = Quaternion::Euler(0, 90, 0);  // now long along x
  auto* pill = Make<CapsuleCollider>("pill", {0, 0, 10});
  auto near = [](Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-4f; };
  EXPECT_TRUE(near(Physics::ClosestPoint(*ball, {5, 0, 0}), {2, 0, 0}));
  // A point inside the shape is returned unchanged and not pushed out to the surface.
  EXPECT_TRUE(near(Physics::ClosestPoint(*ball, {0.5f, 0.5f, 0}), {0.5f, 0.5f, 0})) << "inside";
  EXPECT_TRUE(near(Physics::ClosestPoint(*wall, {12, 0, 5}), {12, 0, 1}));
  EXPECT_TRUE(near(Physics::ClosestPoint(*wall, {20, 3, 0}), {15, 1, 0}));
  // The pill keeps its default size, so these two results also pin the defaults: the top at 1
  // above the centre and a radius of 0.5.
  EXPECT_TRUE(near(Physics::ClosestPoint(*pill, {0, 5, 10}), {0, 1, 10}));
  EXPECT_TRUE(near(Physics::ClosestPoint(*pill, {3, 0, 10}), {0.5f, 0, 10}));
}

}  // namespace
