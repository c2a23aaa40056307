/*
 * Runs one copy on a circle weapon's ring: its place, its spin and the damage it deals on contact.
 * Build assembles it hidden, Init records the kind, and SetPrefs supplies the statistics and orbit
 * it keeps by pointer. Until SetPrefs has run, Update leaves the spin alone and contacts do no
 * damage.
 */
#include "weapons/circle_weapon.h"

#include "encounters/damageable.h"
#include "encounters/hit_sources.h"
#include "platform/physics/collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "weapons/weapon_look.h"
#include "world/burst.h"
#include "world/spinner.h"

using namespace platform;

namespace swarmfall {

void CircleWeapon::Init(WeaponManager::Weapons t) {
  type = t;
  gameObject()->SetActive(false);
}

void CircleWeapon::SetPrefs(const CircleStats& s, const WeaponManager::Circle& c, int i) {
  // Only addresses are kept, so both objects must outlive the copy's use of them.
  stats = &s;
  circle = &c;
  index = i;
  // With a count of 4, index 1 stands at 90 degrees. The count must be at least 1, since it
  // divides the circle.
  tr->SetLocalEulerAngles(Vector3{0, 360.0f / static_cast<float>(s.count) * static_cast<float>(i), 0});
  tr->localPosition = tr->forward() * c.gap;
  if (const Player* p = Player::scr; p && p->tr) {
    const Vector3 at = p->tr->position();
    // A copy standing on the player has no direction to face, so it keeps its rotation.
    if ((at - pivot->position()).sqrMagnitude() > 1e-10f) pivot->LookAt(at);
  }
  SetSpinSpeed();
  setPref = true;
}

// The spin follows the copy's speed along its orbit: radius × turning speed.
void CircleWeapon::SetSpinSpeed() {
  // A gap of 2 and a rotationSpeed of 100 give 2 × 100 / 1000 = 0.2, which then scales animSpeed.
  const float v = circle->gap * stats->rotationSpeed / 1000.0f;
  for (Spinner* s : animators) s->speed = animSpeed * v;
}

void CircleWeapon::Pause(bool b) {
  // The spinners are disabled rather than slowed to zero, because Update writes their speed
  // afresh.
  for (Spinner* s : animators) s->SetEnabled(!b);
}

void CircleWeapon::Evolve() {
  if (normal) normal->SetActive(false);
  if (evolved) evolved->SetActive(true);
}

void CircleWeapon::Update() {
  const GameManager* gm = GameManager::instance;
  if (!gm || !gm->UpdateCheck(true)) return;
  if (type == WeaponManager::Weapons::Circle3) pivot->Rotate(Vector3{kTumble * Time::deltaTime(), 0, 0});
  // Recomputed on each running frame so that changes to the shared gap or rotation speed show
  // without another SetPrefs.
  if (setPref) SetSpinSpeed();
}

void CircleWeapon::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Damageable") || !stats) return;
  auto* d = other.gameObject()->GetComponent<Damageable>();
  if (!d) return;
  if (particle) particle->Play();
  // The cast relies on the circle weapons having the same numeric values in both enums.
  d->GetDamage(stats->damage, false, static_cast<HitSources::Source>(static_cast<int>(type)));
}

// The five rings each take after the weapon whose icon they share: shadow
// blades, buzzing discs, tumbling drill bits, iron balls and fireballs (their
// looks are content: "Weapons/Circle1" .. "Weapons/Circle5").
CircleWeapon* CircleWeapon::Build(World& world, Transform* parent, WeaponManager::Weapons type,
                                  const WeaponLook& look, Color hitColor) {
  GameObject* go = world.CreateObject("Circle", parent, false);
  if (const WeaponManager* roster = WeaponManager::scr) go->layer = roster->weaponLayer;
  auto* c = go->AddComponent<CircleWeapon>();
  c->tr = go->tr();
  // These three are what Copy passes back to Build, and are kept apart from the public `type` that
  // Init sets.
  c->type_ = type;
  c->look_ = &look;
  c->hitColor_ = hitColor;
  auto* volume = go->AddComponent<SphereCollider>();
  volume->isTrigger = true;
  volume->radius = 0.55f;
  volume->center = Vector3{0, 0.8f, 0};
  GameObject* pivot = world.CreateObject("Pivot", c->tr);
  pivot->layer = go->layer;
  c->pivot = pivot->tr();
  c->pivot->localPosition = Vector3{0, 0.8f, 0};

  const WeaponLook::Built normal = WeaponLook::Add(world, c->pivot, look.normal, true);
  const WeaponLook::Built evolved = WeaponLook::Add(world, c->pivot, look.evolved, false);
  c->normal = normal.body;
  c->evolved = evolved.body;
  // A look may have no spinner. Those of both looks are kept, so the evolved body already turns at
  // the right speed when shown.
  for (Spinner* s : {normal.spin, evolved.spin})
    if (s) c->animators.push_back(s);
  c->particle = Burst::Build(world, c->tr, "Hit", hitColor, 1.6f, 0.2f);
  return c;
}

}  // namespace swarmfall
