/*
 * Turns a cooldown into drill launches: Update counts the time, and Throw picks a heading and
 * sends the first idle drill. Each drill then moves and times itself, reading its life from the
 * statistics held here.
 */
#include "weapons/drill_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/random/random.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "weapons/drill.h"
#include "weapons/weapon_content.h"
#include "weapons/weapons_builder.h"

using namespace platform;

namespace swarmfall {

SWARMFALL_WEAPON_BUILDER(DrillManager)

void DrillManager::ReadRows(const ContentReader& in, std::vector<DrillStats>& rows) {
  WeaponContent::Table(in, rows, [](const ContentReader& r, DrillStats& s) {
    s.damage = WeaponContent::Damage(r, "damage");
    s.attackSpeed = WeaponContent::Seconds(r, "attackSpeed");
    s.lifeTime = WeaponContent::Seconds(r, "lifeTime");
  });
}

// The pool holds what one cooldown's launches keep in play at the top level.
void DrillManager::Load(const ContentReader& in) {
  ReadRows(in, levelStats);
  // A life of 5 s with a launch every 2 s gives ceil(2.5) + 1 = 4 drills.
  SizePool(in, [](const DrillStats& s) { return std::ceil(static_cast<double>(s.lifeTime) / s.attackSpeed) + 1.0; });
}

Weapon* DrillManager::BuildTemplate(World& world) { return Drill::Build(world, tr, look); }

void DrillManager::RefreshStats() {
  RefreshCooldownAndScale(&LevelStats::attackSpeed);
  // Drills in flight hold a pointer to `currentStats`, so a longer life applies to them too.
  if (const DrillStats* row = Row()) currentStats.lifeTime = WithDuration(row->lifeTime);
}

void DrillManager::Update() {
  if (!Running()) return;
  throwTimer += Time::deltaTime();
  if (throwTimer > currentStats.attackSpeed) {
    throwTimer = 0.0f;
    ResetReloadBar();
    Throw();
  }
  ShowReload(throwTimer, currentStats.attackSpeed);
}

// A point in the unit ball, flattened: a horizontal heading, uniformly random.
void DrillManager::Throw() {
  if (prefs.empty()) return;
  const Vector3 v = Random::insideUnitSphere();
  const float length = v.magnitude();
  // The result can be shorter than 1: (0, 0.6, 0.8) becomes (0, 0, 0.8). That does not slow the
  // drill, which takes only its rotation from it, and a zero vector gives the identity rotation.
  throwDir = length > 0.00001f ? Vector3{v.x / length, 0.0f, v.z / length} : Vector3::zero();
  prefs[0]->Work(throwDir, currentStats);
}

}  // namespace swarmfall
