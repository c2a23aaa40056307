/*
 * Flies a pooled rocket straight ahead until it strikes something or its time runs out, then
 * damages the area around the blast. Work aims and arms it, and Update moves it. Contact, through
 * Struck, and timeout both end in Explode, which deals the damage and calls Deactivate;
 * DeactivateInvoke brings the rocket home after the delay. The flag fly guards this path: it is
 * set at launch and cleared when the rocket is deactivated.
 */
#include "weapons/rocket.h"

#include "encounters/damageable.h"
#include "encounters/hit_sources.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "weapons/blast_effect.h"
#include "weapons/manager.h"
#include "weapons/weapon_look.h"
#include "weapons/weapon_manager.h"
#include "world/sound_manager.h"

using namespace platform;

namespace swarmfall {

void Rocket::Init() { gameObject()->SetActive(false); }

void Rocket::Work(const RocketStats& _stats, Vector3 _dir) {
  // The return home does not clear the local position, so it is done here before the launch.
  tr->localPosition = Vector3::zero();
  LeaveForWorld();
  // A zero direction has no heading to look along, so it gets the identity rotation.
  tr->SetRotation(_dir.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(_dir) : Quaternion::identity());
  // The address is kept, not a copy, so the blast uses the damage in force when it goes off. The
  // stats must outlive the flight.
  stats = &_stats;
  col->SetEnabled(true);
  pivot->gameObject()->SetActive(true);
  fly = true;
  t = 0.0f;
  LeavePool();
}

void Rocket::Update() {
  GameManager* gm = GameManager::instance;
  if (!fly || !gm || !gm->UpdateCheck(true)) return;
  const float dt = Time::deltaTime();
  t += dt;
  // At 15 units/s, 3 s of flight cover about 45 units.
  if (t > kFlightTime) {
    Explode(tr->position());
    return;  // the blast stays where it went off
  }
  tr->Translate(tr->forward() * kSpeed * dt);
}

// A rocket explodes once: two targets struck in the same step set off one blast.
void Rocket::Explode(Vector3 pos) {
  if (!fly) return;
  tr->SetPosition(pos);
  const int level = manager ? manager->level : 0;
  // The level is held within 0..5, the bounds of the array; without a manager the first look is
  // used.
  const BlastLook& look = particles[static_cast<std::size_t>(level < 0 ? 0 : level > 5 ? 5 : level)];
  if (blast) blast->Play(look.radius, look.color);
  SoundManager::PlaySound(SoundType::Blast, 0.5f, 1.0f);
  if (WeaponManager* roster = WeaponManager::scr) {
    nearDamageables = roster->CheckArea(tr->position(), kBlastRadius);
    for (Damageable* d : nearDamageables) d->GetDamage(stats->damage, false, HitSources::Source::Rocket);
  }
  Deactivate(kHomeDelay);
}

void Rocket::Deactivate(float delay) {
  fly = false;
  // The trigger goes off with the body, while the rocket's own object stays on until it is home.
  // Work switches both on again.
  col->SetEnabled(false);
  pivot->gameObject()->SetActive(false);
  Invoke("DeactivateInvoke", delay, [this] { DeactivateInvoke(); });
}

void Rocket::DeactivateInvoke() {
  ComeHome();
  pivot->localRotation = Quaternion::identity();
  ReturnToPool();
}

// An object without a Rocket component is ignored.
void Rocket::Struck(GameObject& rocket, Vector3 where) {
  if (auto* r = rocket.GetComponent<Rocket>()) r->Explode(where);
}

// A red rocket with a white nose and a smoke streak; evolved, a gold
// warhead that glows. The blast grows hotter and wider with the level.
Rocket* Rocket::Build(World& world, Transform* parent, const WeaponLook& look) {
  Rocket* r = BuildRoot<Rocket>(world, parent, "Rocket", "Rocket", 0.9f, look);
  auto* volume = r->gameObject()->AddComponent<SphereCollider>();
  volume->isTrigger = true;
  volume->radius = 0.45f;
  volume->center = Vector3{0, 0.9f, 0};
  r->col = volume;

  r->PutOnLook(world);

  r->blast = BlastEffect::Build(world, r->tr);
  static constexpr unsigned kBlastColours[6] = {0xFF9A3C, 0xFF8A2E, 0xFF7A22, 0xFF6A1A, 0xFF5A12, 0xFFD21E};
  // Index 4 gives 2 * 1.2 = 2.4 units and index 5 gives 2 * 1.35 = 2.7. This is the size of the
  // effect alone; the damage query keeps kBlastRadius at every level.
  for (std::size_t i = 0; i < r->particles.size(); ++i)
    r->particles[i] = {kBlastRadius * (i == 5 ? 1.35f : 1.0f + 0.05f * static_cast<float>(i)), Color::Hex(kBlastColours[i])};
  return r;
}

}  // namespace swarmfall
