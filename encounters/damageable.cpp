/*
 * Takes hits for an enemy, boss or crate and passes each to the owner that Init stored. Contact
 * hits go from OnTriggerEnter straight to GetDamage, while the two area weapons only set a flag
 * there, and Update turns that flag into timed hits. Both routes end in GetDamage, which picks the
 * owner by type, so Init must run before a hit can reach its target.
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

// Copies e->tr, so the enemy's own tr must be set before this runs.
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
  tr = transform();
  type = Types::Crate;
}

namespace {

// Each weapon's hit sounds as its row in the kinds table says; the bomb and
// the revive blast have their own, so their hits are silent here.
void PlayHitSound(HitSources::Source s, float pitch) {
  if (static_cast<std::size_t>(s) >= HitSources::kWeaponCount) return;
  const WeaponKinds::Row& kind = WeaponKinds::Of(static_cast<WeaponKinds::Id>(s));
  if (kind.hitVolume > 0.0f) SoundManager::PlaySound(kind.hitSound, kind.hitVolume, pitch);
}

}  // namespace

void Damageable::GetDamage(int dmg, bool slow, HitSources::Source source) {
  switch (type) {
    case Types::Enemy:
      // The dead check also keeps the hit sound off a body still in its death pose;
      // Enemy::GetDamage alone would only return 0.
      if (enemy && !enemy->dead()) {
        // Overkill counts in full: a hit totalling 10 on an enemy with 3 health records 10.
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
      if (crate) crate->Break();  // any hit breaks a crate, whatever its amount
      break;
  }
}

void Damageable::Die() {
  insideSumo = false;
  insideFlamethrower = false;
}

void Damageable::SumoChecker() {
  // Time adds up outside the field too, so a target entering after a full cooldown is hit on its
  // next update, and stepping out and in gains no extra hits.
  forceFieldTimer += Time::deltaTime();
  if (insideSumo && forceFieldTimer > HitSources::Cooldown(HitSources::Source::Sumo)) {
    // Restarts from zero, dropping the overshoot: with a 0.5 s cooldown and 0.2 s frames, hits
    // come every 0.6 s.
    forceFieldTimer = 0.0f;
    GetDamage(HitSources::Damage(HitSources::Source::Sumo), false, HitSources::Source::Sumo);
  }
}

void Damageable::FlamethrowerChecker() {
  flamethrowerTimer += Time::deltaTime();
  if (insideFlamethrower && flamethrowerTimer > HitSources::Cooldown(HitSources::Source::Flamethrower)) {
    flamethrowerTimer = 0.0f;
    GetDamage(HitSources::Damage(HitSources::Source::Flamethrower), false, HitSources::Source::Flamethrower);
  }
}

void Damageable::Update() {
  GameManager* gm = GameManager::instance;
  // While this check fails both timers stand still, so a pause does not count towards a cooldown.
  if (!gm || !gm->UpdateCheck(false)) return;
  SumoChecker();
  FlamethrowerChecker();
}

void Damageable::OnTriggerEnter(Collider& other) {
  const std::string& tag = other.tag();
  HitSources::Source s;
  if (!HitSources::FromTag(tag.data(), tag.size(), s)) return;
  switch (s) {
    case HitSources::Source::Sumo:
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
