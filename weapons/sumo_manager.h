#pragma once
// The Sumo force field: a sphere around the player that hurts every target
// inside it once per `cooldown`. The weapon only sizes and shows its one
// field object (`pref`, no pool); each target counts its own ticks through
// its Damageable, which notices the field by its tag "Sumo" and reads the
// damage and period in force here. Attack speed shortens the period; range
// scales the field. Evolving changes the row and the slot icon, nothing else.
#include <string>
#include <vector>

#include "weapons/single_object_manager.h"

namespace swarmfall {

// One row of the table ("Weapons/Sumo"); `n` is its label.
struct SumoStats {
  std::string n;
  int damage = 0;         ///< per tick
  float cooldown = 1.0f;  ///< s between ticks, > 0
  float radius = 1.0f;    ///< world units of the field
};

class SumoManager : public SingleObjectManagerOf<SumoStats> {
 public:
  void RefreshStats() override;
  float TickPeriod() const override { return currentStats.cooldown; }
  void Load(const platform::ContentReader& in) override;
  // The six rows of the table, each checked.
  static void ReadRows(const platform::ContentReader& in, std::vector<SumoStats>& rows);
  Weapon* BuildTemplate(platform::World& world) override;
};

}  // namespace swarmfall
