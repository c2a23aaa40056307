/*
 * Fires salvos of homing missiles at the targets found around the launcher. Update runs the timer
 * and, when FoundTargets reports success, starts ThrowRoutine, which launches one missile per step
 * and waits between steps. The list pointer and the index are members, so they outlive the waits,
 * and the list may have changed by the next step.
 */
#include "weapons/missile_manager.h"

#include <algorithm>

#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "weapons/missile.h"
#include "weapons/weapon_content.h"
#include "weapons/weapons_builder.h"

using namespace platform;

namespace swarmfall {

SWARMFALL_WEAPON_BUILDER(MissileManager)

void MissileManager::ReadRows(const ContentReader& in, std::vector<MissileStats>& rows) {
  WeaponContent::Table(in, rows, [](const ContentReader& r, MissileStats& s) {
    s.damage = WeaponContent::Damage(r, "damage");
    s.cooldown = WeaponContent::Seconds(r, "cooldown");
    s.missileCount = WeaponContent::Count(r, "missileCount");
  });
}

void MissileManager::Load(const ContentReader& in) {
  ReadRows(in, levelStats);
  // The pool is sized from the missiles of one salvo.
  SizePool(in, [](const MissileStats& s) { return s.missileCount; });
}

Weapon* MissileManager::BuildTemplate(World& world) { return Missile::Build(world, tr, look); }

void MissileManager::RefreshStats() {
  RefreshCooldownAndScale(&LevelStats::cooldown);
}

void MissileManager::Update() {
  if (!Running()) return;
  throwTimer += Time::deltaTime();
  if (FoundTargets(throwTimer, currentStats.cooldown, kSearchRadius, targets)) {
    // The routine only moves the index on, so a new salvo needs it set back first.
    targetIndex = 0;
    StartRoutine(ThrowRoutine());
  }
  ShowReload(throwTimer, currentStats.cooldown);
}

// The wrap keeps the index inside the list even when another weapon refilled
// it with fewer entries between two steps.
Routine MissileManager::ThrowRoutine() {
  // The count is read again at each step, so a level gained during a salvo can lengthen it.
  for (int i = 0; i < currentStats.missileCount; ++i) {
    if (!targets || targets->empty() || prefs.empty()) co_return;
    // With three targets and five missiles the indices run 1, 2, 0, 1, 2.
    if (++targetIndex >= static_cast<int>(targets->size())) targetIndex = 0;
    prefs[0]->Work(currentStats, (*targets)[static_cast<std::size_t>(targetIndex)]);
    co_await Seconds{kThrowGap};
    if (prefs.empty()) co_return;
  }
}

}  // namespace swarmfall
