/*
 * Supplies the one roaming flame with its table rows and its wander path. Load must come before
 * BuildTemplate, which copies the points into the flame. The flame moves by itself and reads the
 * radius from the statistics here each time it is activated.
 */
#include "weapons/flamethrower_manager.h"

#include "platform/scene/transform.h"
#include "weapons/flamethrower.h"
#include "weapons/weapon_content.h"
#include "weapons/weapons_builder.h"

using namespace platform;

namespace swarmfall {

SWARMFALL_WEAPON_BUILDER(FlamethrowerManager)

void FlamethrowerManager::ReadRows(const ContentReader& in, std::vector<FlamethrowerStats>& rows) {
  WeaponContent::Table(in, rows, [](const ContentReader& r, FlamethrowerStats& s) {
    s.damage = WeaponContent::Damage(r, "damage");
    s.cooldown = WeaponContent::Seconds(r, "cooldown");
    s.radius = WeaponContent::Distance(r, "radius", false);
  });
}

// One flame, no pool; at least one wander point.
void FlamethrowerManager::Load(const ContentReader& in) {
  ReadRows(in, levelStats);
  poolCount = 0;
  const ContentReader points = in.Array("wanderPoints");
  if (points.size() == 0) in.Fail("wanderPoints", "at least one offset [x, y, z] from the player");
  // Emptied first, so loading again replaces the path instead of lengthening it.
  wanderPoints.clear();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const ContentReader p = points.At(i);
    // The size is checked before the three numbers are read by index.
    if (!p.IsArray() || p.size() != 3) in.Fail("wanderPoints", "offsets of three numbers [x, y, z]");
    wanderPoints.push_back(Vector3{p.FloatAt(0), p.FloatAt(1), p.FloatAt(2)});
  }
}

Weapon* FlamethrowerManager::BuildTemplate(World& world) {
  Flamethrower* f = Flamethrower::Build(world, tr, look);
  // Build leaves the flame's own list empty, and with an empty list its Update returns before
  // moving it.
  f->wanderPoints = wanderPoints;
  return f;
}

// The range bonus is worked out but the flame does not use it.
void FlamethrowerManager::RefreshStats() { increasedScale = RangeScale(); }

}  // namespace swarmfall
