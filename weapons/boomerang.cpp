/*
 * Flies one pooled boomerang from throw to return. Work places it, fixes the two ends of the
 * outward path and takes it out of the pool; Update then moves it along its clock until Deactivate
 * brings it home. Deactivate also resets the flight state, which the next Work relies on.
 */
#include "weapons/boomerang.h"

#include "platform/math/mathf.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "weapons/boomerang_manager.h"
#include "weapons/weapon_look.h"

using namespace platform;

namespace swarmfall {

namespace {
Vector3 Lerp(Vector3 a, Vector3 b, float c) { return a + (b - a) * c; }
}  // namespace

void Boomerang::Init() { gameObject()->SetActive(false); }

void Boomerang::Work(Vector3 _dir, const BoomerangStats& _stats) {
  tr->localPosition = Vector3::zero();
  tr->SetRotation(Quaternion::identity());
  tr->SetLocalEulerAngles(_dir);
  LeaveForWorld();
  stats = &_stats;
  isThrowed = true;
  startPoint = tr->position();
  // The facing must be set before this line, since the far point is measured along it.
  targetPoint = startPoint + tr->forward() * kReach;
  LeavePool();
}

void Boomerang::Update() {
  GameManager* gm = GameManager::instance;
  if (!isThrowed || !gm || !gm->UpdateCheck(true)) return;
  const float dt = Time::deltaTime();
  timer += dt;
  if (timer < 0.5f) {
    tr->SetPosition(Lerp(startPoint, targetPoint, Mathf::Clamp01(timer * 2.0f)));
  } else {
    waitTime += dt;
    const auto* m = static_cast<const BoomerangManager*>(manager);
    // Taking the frame's time back keeps the clock around the turning point. With dt 0.02, 0.51
    // falls to 0.49, the clamp below gives 0 and so the far point, and the next frame is at 0.51
    // again.
    if (m && waitTime < m->waitTimeBeforeReturn) timer -= dt;
    const Player* p = Player::scr;
    const Vector3 home = p && p->tr ? p->tr->position() : startPoint;
    tr->SetPosition(Lerp(targetPoint, home, Mathf::Clamp01((timer - 0.5f) * 2.0f)));
  }
  // Returning here keeps the spin below from turning the pivot that Deactivate has just
  // straightened.
  if (timer >= 1.0f) {
    Deactivate(0.0f);
    return;
  }
  pivot->Rotate(Vector3{0, kSpin * dt, 0});
}

void Boomerang::Deactivate(float) {
  ComeHome();
  tr->localPosition = Vector3::zero();
  tr->localRotation = Quaternion::identity();
  pivot->localRotation = Quaternion::identity();
  isThrowed = false;
  // Work does not reset the two clocks, so a value left here would start the next flight partway
  // through.
  timer = 0.0f;
  waitTime = 0.0f;
  ReturnToPool();
}

// A pink chevron that reads as a spinning blur with a streak behind it;
// evolved, a bigger electric-blue one that glows.
Boomerang* Boomerang::Build(World& world, Transform* parent, const WeaponLook& look) {
  Boomerang* b = BuildRoot<Boomerang>(world, parent, "Boomerang", "Boomerang", 0.9f, look);
  auto* volume = b->gameObject()->AddComponent<SphereCollider>();
  volume->isTrigger = true;
  volume->radius = 0.7f;
  volume->center = Vector3{0, 0.9f, 0};

  b->PutOnLook(world);
  return b;
}

}  // namespace swarmfall
