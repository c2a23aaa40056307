/*
 * Launches a single homing blade from a timer that is reset only when a target was found and the
 * blade sent. The blade carries out the chain of strikes itself, and this class only picks its
 * first target.
 */
#include "weapons/cloaker_manager.h"

#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "weapons/cloaker.h"
#include "weapons/weapon_content.h"
#include "weapons/weapons_builder.h"

using namespace platform;

namespace swarmfall {

SWARMFALL_WEAPON_BUILDER(CloakerManager)

void CloakerManager::ReadRows(const ContentReader& in, std::vector<CloakerStats>& rows) {
  WeaponContent::Table(in, rows, [](const ContentReader& r, CloakerStats& s) {
    s.damage = WeaponContent::Damage(r, "damage");
    s.cooldown = WeaponContent::Seconds(r, "cooldown");
    s.jumpRange = WeaponContent::Distance(r, "jumpRange", true);
    s.hitCount = WeaponContent::Count(r, "hitCount");
  });
}

void CloakerManager::Load(const ContentReader& in) {
  ReadRows(in, levelStats);
  SizePool(in, [](const CloakerStats&) { return 1; });
}

Weapon* CloakerManager::BuildTemplate(World& world) { return Cloaker::Build(world, tr, look); }

// Attack speed only: the cloaker has no range scale.
void CloakerManager::RefreshStats() {
  // Worked out from the row rather than from the current value, so repeated refreshes do not
  // compound the bonus.
  if (const CloakerStats* row = Row()) currentStats.cooldown = WithAttackSpeed(row->cooldown);
}

void CloakerManager::Update() {
  GameManager* gm = GameManager::instance;
  WeaponManager* roster = WeaponManager::scr;
  if (!gm || !roster || !gm->UpdateCheck(false)) return;
  attackTimer += Time::deltaTime();
  // With the pool empty the timer runs on, so the next launch can come as soon as the blade is
  // back.
  if (attackTimer > currentStats.cooldown && !prefs.empty()) {
    target = roster->ClosestTarget(tr->position(), kSearchRadius, 0);
    if (target) {
      attackTimer = 0.0f;
      ResetReloadBar();
      // The blade keeps the address of `currentStats`, so a later refresh also reaches a chain
      // under way.
      prefs[0]->Work(currentStats, target);
    }
  }
  ShowReload(attackTimer, currentStats.cooldown);
}

}  // namespace swarmfall
