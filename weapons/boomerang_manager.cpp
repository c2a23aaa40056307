/*
 * Times the throws and aims them, and reads the weapon's table from content. Update counts up to
 * the cooldown and calls Throw, which finds the nearest target, turns its direction into a yaw and
 * sends out idle boomerangs from the pool at even angles.
 */
#include "weapons/boomerang_manager.h"

#include <algorithm>

#include "encounters/damageable.h"
#include "platform/math/quaternion.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "weapons/boomerang.h"
#include "weapons/weapon_content.h"
#include "weapons/weapons_builder.h"

using namespace platform;

namespace swarmfall {

SWARMFALL_WEAPON_BUILDER(BoomerangManager)

void BoomerangManager::ReadRows(const ContentReader& in, std::vector<BoomerangStats>& rows) {
  WeaponContent::Table(in, rows, [](const ContentReader& r, BoomerangStats& s) {
    s.damage = WeaponContent::Damage(r, "damage");
    s.cooldown = WeaponContent::Seconds(r, "cooldown");
    s.boomerangCount = WeaponContent::Count(r, "boomerangCount");
  });
}

void BoomerangManager::Load(const ContentReader& in) {
  ReadRows(in, levelStats);
  SizePool(in, [](const BoomerangStats& s) { return s.boomerangCount; });
  waitTimeBeforeReturn = in.Float("waitTimeBeforeReturn");
  if (waitTimeBeforeReturn < 0.0f) in.Fail("waitTimeBeforeReturn", "a number of seconds >= 0");
}

Weapon* BoomerangManager::BuildTemplate(World& world) { return Boomerang::Build(world, tr, look); }

void BoomerangManager::RefreshStats() {
  RefreshCooldownAndScale(&LevelStats::cooldown);
}

void BoomerangManager::Update() {
  if (!Running()) return;
  throwTimer += Time::deltaTime();
  if (throwTimer > currentStats.cooldown) {
    throwTimer = 0.0f;
    ResetReloadBar();
    Throw();
  }
  ShowReload(throwTimer, currentStats.cooldown);
}

void BoomerangManager::Throw() {
  const int n = currentStats.boomerangCount;
  // A throw is all or nothing: with two idle and a count of three, none leaves.
  if (n < 1 || static_cast<int>(prefs.size()) < n) return;
  target = WeaponManager::scr ? WeaponManager::scr->ClosestTarget(tr->position(), kSearchRadius, 0) : nullptr;
  y = 0.0f;
  if (target && target->tr) {
    const Vector3 d = (target->tr->position() - tr->position()).normalized();
    // A target at exactly this position gives no direction, so the yaw stays 0.
    if (d.sqrMagnitude() > 0.0f) y = Quaternion::LookRotation(d).eulerAngles().y;
  }
  for (int k = 0; k < n; ++k) {
    // With n = 3 and y = 30 the yaws are 30, 150 and 270.
    throwRot.y = 360.0f / static_cast<float>(n) * static_cast<float>(k) + y;
    // Index 0 each time is right because Work takes the boomerang out of the pool, which moves the
    // next idle one to the front.
    prefs[0]->Work(throwRot, currentStats);
  }
}

}  // namespace swarmfall
