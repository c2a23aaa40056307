/*
 * Fires salvos of straight-flying rockets at the targets found around the launcher. Update
 * advances the timer and, once FoundTargets succeeds, starts ThrowRoutine, which picks a target,
 * works out a level direction and launches the first pooled rocket, then pauses. The target's
 * position is read at the moment of launch and the rocket does not follow it afterwards.
 */
#include "weapons/rocket_manager.h"

#include "encounters/damageable.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "weapons/rocket.h"
#include "weapons/weapon_content.h"
#include "weapons/weapons_builder.h"

using namespace platform;

namespace swarmfall {

SWARMFALL_WEAPON_BUILDER(RocketManager)

void RocketManager::ReadRows(const ContentReader& in, std::vector<RocketStats>& rows) {
  WeaponContent::Table(in, rows, [](const ContentReader& r, RocketStats& s) {
    s.damage = WeaponContent::Damage(r, "damage");
    s.cooldown = WeaponContent::Seconds(r, "cooldown");
    s.rocketCount = WeaponContent::Count(r, "rocketCount");
  });
}

void RocketManager::Load(const ContentReader& in) {
  ReadRows(in, levelStats);
  // The pool is sized from the rockets of one salvo.
  SizePool(in, [](const RocketStats& s) { return s.rocketCount; });
}

Weapon* RocketManager::BuildTemplate(World& world) { return Rocket::Build(world, tr, look); }

void RocketManager::RefreshStats() {
  RefreshCooldownAndScale(&LevelStats::cooldown);
}

void RocketManager::Update() {
  if (!Running()) return;
  t += Time::deltaTime();
  if (FoundTargets(t, currentStats.cooldown, kSearchRadius, targets)) {
    targetIndex = 0;
    StartRoutine(ThrowRoutine());
  }
  ShowReload(t, currentStats.cooldown);
}

// Rockets fly level: the aim drops its height, unnormalised again.
Routine RocketManager::ThrowRoutine() {
  for (int i = 0; i < currentStats.rocketCount; ++i) {
    // The list may have been refilled with fewer entries during the pause. An index now past its
    // end stops the salvo here, before the list is read.
    if (!targets || targetIndex < 0 || targetIndex >= static_cast<int>(targets->size())) co_return;
    const Damageable* target = (*targets)[static_cast<std::size_t>(targetIndex)];
    const Vector3 aim = target && target->tr ? target->tr->position() : tr->position();
    throwDir = (aim - tr->position()).normalized();
    // The index moves after use, so two targets and three rockets give 0, 1, 0.
    if (++targetIndex >= static_cast<int>(targets->size())) targetIndex = 0;
    // An aim of (3, 4, 0) becomes (0.6, 0.8, 0) and then (0.6, 0, 0). The shorter length does no
    // harm, as Rocket::Work takes only the heading; a target straight overhead leaves zero, which
    // Work also handles.
    throwDir.y = 0.0f;
    if (prefs.empty()) co_return;
    prefs[0]->Work(currentStats, throwDir);
    co_await Seconds{kThrowGap};
    // The pool can have emptied during the pause, so it is tested again after the wait.
    if (prefs.empty()) co_return;
  }
}

}  // namespace swarmfall
