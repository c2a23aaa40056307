/*
 * Each blade is assembled with a trigger sphere on its root and its spinning animations gathered
 * in one list, so later calls can drive them together. The manager switches a blade on, places it,
 * then calls SetSaw to aim it and set its pace. Contacts go straight from the trigger to the
 * target's Damageable.
 */
#include "weapons/saw.h"

#include "encounters/damageable.h"
#include "platform/physics/collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "session/player.h"
#include "weapons/manager.h"
#include "weapons/weapon_look.h"
#include "world/spinner.h"

using namespace platform;

namespace swarmfall {

void Saw::Init() { gameObject()->SetActive(false); }

void Saw::SetSaw(const SawStats& stats) {
  if (const Player* p = Player::scr; p && p->tr) {
    const Vector3 at = p->tr->position(), me = pivot->position();
    // LookAt needs a direction, so a pivot within about 0.00001 units of the player keeps its
    // rotation.
    if ((at - me).sqrMagnitude() > 1e-10f) pivot->LookAt(at);
  }
  // A ring speed of 180 gives 180 / 90 = 2, twice the animation's own pace.
  for (Spinner* s : animators) s->speed = stats.rotationSpeed / kAnimationTurn;
}

void Saw::Pause(bool b) {
  for (Spinner* s : animators) s->SetEnabled(!b);
}

void Saw::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Damageable") || !manager) return;
  if (auto* d = other.gameObject()->GetComponent<Damageable>())
    d->GetDamage(manager->Damage(), false, HitSources::Source::Saw);
}

// A steel disc with teeth round its rim, spinning flat above the ground;
// evolved, a larger crimson disc with glowing teeth.
Saw* Saw::Build(World& world, Transform* parent, const WeaponLook& look) {
  Saw* s = BuildRoot<Saw>(world, parent, "Saw", "Untagged", 0.7f, look);
  auto* volume = s->gameObject()->AddComponent<SphereCollider>();
  volume->isTrigger = true;
  volume->radius = 0.65f;
  // The sphere sits on the root, not on the pivot, so its centre repeats the 0.7 pivot height.
  volume->center = Vector3{0, 0.7f, 0};

  const Spins spins = s->PutOnLook(world);
  for (Spinner* spin : {spins.normal, spins.evolved})
    if (spin) s->animators.push_back(spin);
  return s;
}

}  // namespace swarmfall
