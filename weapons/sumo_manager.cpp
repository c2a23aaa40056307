#include "weapons/sumo_manager.h"

#include "encounters/hit_sources.h"
#include "platform/scene/transform.h"
#include "weapons/sumo.h"
#include "weapons/weapon_content.h"
#include "weapons/weapons_builder.h"

using namespace platform;

namespace swarmfall {

SWARMFALL_WEAPON_BUILDER(SumoManager)

void SumoManager::Init(WeaponManager::Weapons weapon) {
  SingleObjectManagerOf::Init(weapon);
  HitSources::Bind(HitSources::Source::Sumo, &currentStats.damage, &currentStats.cooldown);
}

// One field, no pool.
void SumoManager::Load(const ContentReader& in) {
  WeaponContent::ReadRows(in, levelStats);
  poolCount = 0;
}

Weapon* SumoManager::BuildTemplate(World& world) { return Sumo::Build(world, tr); }

void SumoManager::RefreshStats() {
  if (const SumoStats* row = Row()) currentStats.cooldown = WithAttackSpeed(row->cooldown);
  increasedScale = RangeScale();
  if (pref) pref->tr->localScale = increasedScale;
}

}  // namespace swarmfall
