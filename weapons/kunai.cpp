/*
 * Throws a pooled blade in a straight line for a fixed time. Work poses it under its home parent,
 * releases it into the world and starts the clock; Update moves it while `fly` is set. Deactivate
 * hides the blade and schedules DeactivateInvoke, which returns the instance to the pool. Damage
 * is not dealt here: the tagged trigger sphere only makes contact.
 */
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
Kunai* Kunai::Build(World& world, Transform* parent) {
  Kunai* k = BuildRoot<Kunai>(world, parent, "Kunai", "Kunai", 0.9f);
  auto* volume = k->gameObject()->AddComponent<SphereCollider>();
  // A trigger reports contact without blocking, so the blade can pass through its targets.
  volume->isTrigger = true;
  volume->radius = 0.55f;
  volume->center = Vector3{0, 0.9f, 0};

  WeaponLook blade;
  blade.shape = Shape::Diamond;
  blade.size = Vector3{0.32f, 1.1f, 0.1f};
  blade.euler = Vector3{90, 0, 0};
  blade.rgb = 0xD8ECFF;
  blade.effect = VisualEffect::Trail;
  k->normal = AddWeaponBody(world, k->pivot, "Normal", true);
  AddWeaponShape(world, k->normal->tr(), "Blade", blade);
  WeaponLook grip;
  grip.shape = Shape::Cylinder;
  grip.size = Vector3{0.12f, 0.35f, 0.12f};
  grip.euler = Vector3{90, 0, 0};
  grip.offset = Vector3{0, 0, -0.65f};
  grip.rgb = 0x3A2C4A;
  AddWeaponShape(world, k->normal->tr(), "Grip", grip);

  // The copy keeps the diamond shape, the forward tilt and the trail; only size and colour change.
  WeaponLook evo = blade;
  evo.size = Vector3{0.46f, 1.6f, 0.14f};
  evo.rgb = 0xFF4B3A;
  k->evolved = AddWeaponBody(world, k->pivot, "Evolved", false);
  AddWeaponShape(world, k->evolved->tr(), "Blade", evo);
  WeaponLook edge;
  edge.shape = Shape::Diamond;
  // Narrower than the evolved blade but thicker, 0.2 against 0.14, so the glow shows through its
  // flat sides.
  edge.size = Vector3{0.2f, 0.9f, 0.2f};
  edge.euler = Vector3{90, 0, 0};
  edge.offset = Vector3{0, 0, 0.2f};
  edge.rgb = 0xFFD25A;
  edge.effect = VisualEffect::Glow;
  edge.unlit = true;
  AddWeaponShape(world, k->evolved->tr(), "Edge", edge);
  return k;
}

}  // namespace swarmfall
