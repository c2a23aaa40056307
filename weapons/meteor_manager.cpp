/*
 * Reads the meteor's level table, sizes the pool from it and drops meteors one by one on random
 * targets. Load reads the rows before it sizes the pool, because the size is worked out from a
 * row's burn time and cooldown. Update then runs a timer, and once that passes the cooldown it
 * hands the first pooled meteor the stats in force and a target; the fall, the strike and the
 * burning are the meteor's own work.
 */
#include "weapons/meteor_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "weapons/meteor.h"
#include "weapons/weapon_content.h"
#include "weapons/weapons_builder.h"

using namespace platform;

namespace swarmfall {

SWARMFALL_WEAPON_BUILDER(MeteorManager)

void MeteorManager::ReadRows(const ContentReader& in, std::vector<MeteorStats>& rows) {
  WeaponContent::Table(in, rows, [](const ContentReader& r, MeteorStats& s) {
    s.damage = WeaponContent::Damage(r, "damage");
    s.areaDamage = WeaponContent::Damage(r, "areaDamage");
    s.cooldown = WeaponContent::Seconds(r, "cooldown");
    s.areaCooldown = WeaponContent::Seconds(r, "areaCooldown");
    s.hitRange = WeaponContent::Distance(r, "hitRange", false);
    s.areaHitRange = WeaponContent::Distance(r, "areaHitRange", false);
    s.lifeTime = WeaponContent::Seconds(r, "lifeTime");
  });
}

// Enough meteors for every patch that can burn at once, plus the one falling.
void MeteorManager::Load(const ContentReader& in) {
  ReadRows(in, levelStats);
  SizePool(in, [](const MeteorStats& s) {
    // With lifeTime 1 and cooldown 1 this is ceil((1 + 0.5) / 1) + 1 = 3 meteors. The cooldown
    // must be above 0 for the division.
    return std::ceil((static_cast<double>(s.lifeTime) + Meteor::kFallTime) / s.cooldown) + 1.0;
  });
  // The meteor drives its shadow and its burning patch.
  for (const char* part : {"shadow", "patch"}) in.Object("look").Object("parts").Object(part);
}

Weapon* MeteorManager::BuildTemplate(World& world) { return Meteor::Build(world, tr, look); }

void MeteorManager::RefreshStats() { RefreshCooldownAndScale(&MeteorStats::cooldown); }

void MeteorManager::Update() {
  GameManager* gm = GameManager::instance;
  WeaponManager* roster = WeaponManager::scr;
  if (!gm || !roster || !gm->UpdateCheck(false)) return;
  throwTimer += Time::deltaTime();
  // The pool is tested here because prefs[0] is read below; with an empty pool the timer also
  // keeps its value and the throw is tried again next frame.
  if (throwTimer > currentStats.cooldown && !prefs.empty()) {
    target = roster->RandomTargetInRect(tr->position(), kTargetBox);
    if (target) {
      throwTimer = 0.0f;
      ResetReloadBar();
      prefs[0]->Work(currentStats, target);
    }
  }
  ShowReload(throwTimer, currentStats.cooldown);
}

}  // namespace swarmfall
