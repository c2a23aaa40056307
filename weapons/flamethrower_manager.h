#pragma once
// The flamethrower: one roaming flame (`pref`, no pool) that travels from
// one wander point to the next, each an offset from the player's current
// position, and hurts every target inside its sphere once per `cooldown`.
// Like the force field it only sizes and shows its object; each target
// counts its own ticks through its Damageable, which notices the flame by
// its tag "Flamethrower". Neither attack speed nor range changes the flame.
// Evolving changes the row and the slot icon, nothing else.
#include <string>
#include <vector>

#include "platform/math/vector3.h"
#include "weapons/single_object_manager.h"

namespace swarmfall {

// One row of the table ("Weapons/Flamethrower"); `n` is its label.
struct FlamethrowerStats {
  std::string n;
  int damage = 0;         ///< per tick
  float cooldown = 1.0f;  ///< s between ticks, > 0
  float radius = 1.0f;    ///< world units of the flame
};

class FlamethrowerManager : public SingleObjectManagerOf<FlamethrowerStats> {
 public:
  std::vector<platform::Vector3> wanderPoints;  ///< offsets from the player the flame visits in turn (content)

  void RefreshStats() override;
  float TickPeriod() const override { return currentStats.cooldown; }
  void Load(const platform::ContentReader& in) override;
  // The six rows of the table, each checked.
  static void ReadRows(const platform::ContentReader& in, std::vector<FlamethrowerStats>& rows);
  Weapon* BuildTemplate(platform::World& world) override;
};

}  // namespace swarmfall
