/*
 * The field's rows are read here and its tick period and scale are kept up to date with the
 * bonuses. The field object itself is built once as a template and never multiplied.
 */
#include "weapons/sumo_manager.h"

#include "platform/scene/transform.h"
#include "weapons/sumo.h"
#include "weapons/weapon_content.h"
#include "weapons/weapons_builder.h"

using namespace platform;

namespace swarmfall {

SWARMFALL_WEAPON_BUILDER(SumoManager)

void SumoManager::ReadRows(const ContentReader& in, std::vector<SumoStats>& rows) {
  WeaponContent::Table(in, rows, [](const ContentReader& r, SumoStats& s) {
    s.damage = WeaponContent::Damage(r, "damage");
    s.cooldown = WeaponContent::Seconds(r, "cooldown");
    s.radius = WeaponContent::Distance(r, "radius", false);
  });
}

// One field, no pool.
void SumoManager::Load(const ContentReader& in) {
  ReadRows(in, levelStats);
  poolCount = 0;
}

Weapon* SumoManager::BuildTemplate(World& world) { return Sumo::Build(world, tr, look); }

void SumoManager::RefreshStats() {
  // Starting from the row's cooldown, not the current one, keeps repeated refreshes from
  // compounding the bonus.
  if (const SumoStats* row = Row()) currentStats.cooldown = WithAttackSpeed(row->cooldown);
  increasedScale = RangeScale();
  // This scales the root, while Sumo::Activate sizes the pivot and collider by the row's radius,
  // so the two factors multiply.
  if (pref) pref->tr->localScale = increasedScale;
}

}  // namespace swarmfall
