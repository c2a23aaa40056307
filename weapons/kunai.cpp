#include "weapons/kunai.h"

#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "weapons/weapon_look.h"

using namespace platform;

namespace swarmfall {

void Kunai::Init() { gameObject()->SetActive(false); }

void Kunai::Work(const KunaiStats& _stats, Vector3 _dir) {
  // Position and angles are local, so they are set before LeaveForWorld, while the blade still
  // hangs from its home parent.
  tr->localPosition = Vector3::zero();
  // Despite its name, `_dir` holds Euler angles in degrees, not a direction vector.
  tr->SetLocalEulerAngles(_dir);
  LeaveForWorld();
  stats = &_stats;
  // Undoes the hiding by Deactivate, without which a reused blade would fly unseen.
  pivot->gameObject()->SetActive(true);
  fly = true;
  t = 0.0f;
  LeavePool();
}

void Kunai::Update() {
  GameManager* gm = GameManager::instance;
  if (!fly || !gm || !gm->UpdateCheck(true)) return;
  const float dt = Time::deltaTime();
  t += dt;
  // At 15 units/s a throw covers about 45 units before this ends it.
  if (t > kFlightTime) Deactivate(0.0f);
  tr->Translate(tr->forward() * kSpeed * dt);
}

// The blade vanishes at once; the instance goes home after `delay`.
void Kunai::Deactivate(float delay) {
  fly = false;
  pivot->gameObject()->SetActive(false);
  Invoke("DeactivateInvoke", delay, [this] { DeactivateInvoke(); });
}

// Leaves the root's position and angles as they are, since Work sets both at the next throw.
void Kunai::DeactivateInvoke() {
  ComeHome();
  pivot->localRotation = Quaternion::identity();
  ReturnToPool();
}

// A steel blade with a streak behind it; evolved, a longer crimson blade
// with a hot glowing edge.
Kunai* Kunai::Build(World& world, Transform* parent, const WeaponLook& look) {
  Kunai* k = BuildRoot<Kunai>(world, parent, "Kunai", "Kunai", 0.9f, look);
  auto* volume = k->gameObject()->AddComponent<SphereCollider>();
  volume->isTrigger = true;
  volume->radius = 0.55f;
  volume->center = Vector3{0, 0.9f, 0};

  k->PutOnLook(world);
  return k;
}

}  // namespace swarmfall
