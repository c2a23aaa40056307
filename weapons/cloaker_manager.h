#pragma once
// The cloaker: whenever its cooldown has run out and a target stands within
// 10 units, a homing blade flies at the nearest one, strikes it and jumps on
// to the next target near it, `hitCount` strikes in all. With no target the
// timer keeps running, so a target that comes into range is struck at once.
// Attack speed shortens the cooldown; range does nothing to the cloaker.
#include <string>
#include <vector>

#include "weapons/manager.h"

namespace swarmfall {

// One row of the table ("Weapons/Cloaker"); `n` is its label.
struct CloakerStats {
  std::string n;
  int damage = 0;          ///< per strike
  float cooldown = 1.0f;   ///< s between chains, > 0
  float jumpRange = 0.0f;  ///< world units from one strike to the next target
  int hitCount = 1;        ///< strikes per chain, >= 1
};

class Damageable;

class CloakerManager : public ManagerOf<CloakerStats> {
 public:
  float attackTimer = 0.0f;       ///< s since the last launch
  Damageable* target = nullptr;   ///< the target found last

  static constexpr float kSearchRadius = 10.0f;  ///< world units around the player

  void RefreshStats() override;
  void Load(const platform::ContentReader& in) override;
  // The six rows of the table, each checked.
  static void ReadRows(const platform::ContentReader& in, std::vector<CloakerStats>& rows);
  Weapon* BuildTemplate(platform::World& world) override;
  void Update() override;
};

}  // namespace swarmfall
