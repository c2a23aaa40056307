/*
 * Passes weapon hits on to the enemy, boss or crate that owns this component. One of the Init
 * overloads must run first, since it sets the owner and the type that GetDamage switches on.
 * Contacts arrive in OnTriggerEnter: most tags deal damage at once, while the two area weapons
 * just set a flag that Update turns into timed hits. Both routes end in GetDamage, which also
 * records the tally and plays the sound.
 */
#include "encounters/damageable.h"

#include "encounters/boss.h"
#include "encounters/crate.h"
#include "encounters/enemy.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "world/sound_manager.h"


using namespace platform;

namespace swarmfall {

void Damageable::Init(Enemy* e) {
  enemy = e;
  tr = e->tr;
  type = Types::Enemy;
}

void Damageable::Init(Boss* b) {
  boss = b;
  tr = b->tr;
  type = Types::Boss;
}

void Damageable::Init(Crate* c) {
  crate = c;
  // Aims at the transform of the object carrying this component, which Crate::Build also gives the
  // crate as its own.
  tr = transform();
  type = Types::Crate;
}

namespace {

struct HitSound {
  bool plays;
  SoundType sound;
  float volume;
};

// How each source's hit sounds. Rockets, missiles and meteors are heard as
// their blast, once, where it goes off; the bomb and the revive blast have
// their own; so their hits are silent here.
HitSound HitSoundOf(HitSources::Source s) {
  using S = HitSources::Source;
  switch (s) {
    case S::Kunai: case S::Saw: case S::Boomerang: case S::Drill:
    case S::Circle1: case S::Circle2: case S::Circle3: case S::Circle4: case S::Circle5:
      return {true, SoundType::Blade, 0.35f};
    case S::Cloaker: return {true, SoundType::Zap, 0.4f};
    case S::Flamethrower: return {true, SoundType::Burn, 0.3f};
    case S::Sumo: case S::Sumo2: return {true, SoundType::Hit, 0.4f};
    // With plays false, the sound and volume here are never used.
    default: return {false, SoundType::Hit, 0.0f};
  }
}

void PlayHitSound(HitSources::Source s, float pitch) {
  const HitSound h = HitSoundOf(s);
  if (h.plays) SoundManager::PlaySound(h.sound, h.volume, pitch);
}

}  // namespace

void Damageable::GetDamage(int dmg, bool slow, HitSources::Source source) {
  switch (type) {
    case Types::Enemy:
      // A dead owner that is still touched adds nothing to the tally and makes no sound.
      if (enemy && !enemy->dead()) {
        HitSources::Record(source, enemy->GetDamage(dmg, slow));
        PlayHitSound(source, 1.0f);
      }
      break;
    case Types::Boss:
      if (boss && !boss->dead()) {
        HitSources::Record(source, boss->GetDamage(dmg, false, false));  // bosses are never slowed
        PlayHitSound(source, 0.8f);  // a boss sounds heavier
      }
      break;
    case Types::Crate:
      // Crates have no health, so nothing is recorded for the source; Break itself ignores
      // repeated hits.
      if (crate) crate->Break();  // any hit breaks a crate, whatever its amount
      break;
  }
}

void Damageable::Die() {
  insideSumo = false;
  insideFlamethrower = false;
}

void Damageable::SumoChecker() {
  // The timer also runs while the target is outside. With a cooldown of 0.5 s, a target that last
  // took a tick 2 s ago is hit on the first update after entering, while one that steps out and
  // back within 0.2 s must wait out the rest.
  forceFieldTimer += Time::deltaTime();
  if (insideSumo && forceFieldTimer > HitSources::Cooldown(HitSources::Source::Sumo)) {
    forceFieldTimer = 0.0f;
    GetDamage(HitSources::Damage(HitSources::Source::Sumo), false, HitSources::Source::Sumo);
  }
}

void Damageable::FlamethrowerChecker() {
  // Kept apart from the force-field timer, so a target standing in both areas takes ticks from
  // each at its own pace.
  flamethrowerTimer += Time::deltaTime();
  if (insideFlamethrower && flamethrowerTimer > HitSources::Cooldown(HitSources::Source::Flamethrower)) {
    flamethrowerTimer = 0.0f;
    GetDamage(HitSources::Damage(HitSources::Source::Flamethrower), false, HitSources::Source::Flamethrower);
  }
}

void Damageable::Update() {
  GameManager* gm = GameManager::instance;
  // Returning here also stops both timers, so no cooldown passes while the game manager holds
  // updates back.
  if (!gm || !gm->UpdateCheck(false)) return;
  SumoChecker();
  FlamethrowerChecker();
}

void Damageable::OnTriggerEnter(Collider& other) {
  const std::string& tag = other.tag();
  HitSources::Source s;
  // Colliders whose tag is not a weapon's end here, before s is read.
  if (!HitSources::FromTag(tag.data(), tag.size(), s)) return;
  switch (s) {
    case HitSources::Source::Sumo:
      // No damage on contact: the checker deals it, so entering repeatedly cannot beat the
      // cooldown.
      insideSumo = true;
      return;
    case HitSources::Source::Flamethrower:
      insideFlamethrower = true;
      return;
    default:
      break;
  }
  GetDamage(HitSources::Damage(s), false, s);
  // Read the target's position before the reactions: a rocket explodes where it struck.
  if (s == HitSources::Source::Missile) HitSources::MissileStruck(*other.gameObject());
  if (s == HitSources::Source::Rocket) HitSources::RocketStruck(*other.gameObject(), tr ? tr->position() : Vector3{});
}

void Damageable::OnTriggerExit(Collider& other) {
  if (other.CompareTag("Sumo"))
    insideSumo = false;
  else if (other.CompareTag("Flamethrower"))
    insideFlamethrower = false;
}

}  // namespace swarmfall
