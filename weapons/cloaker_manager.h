#pragma once
// The cloaker: whenever its cooldown has run out and a target stands within
// 10 units, a homing blade flies at the nearest one, strikes it and jumps on
// to the next target near it, `hitCount` strikes in all. With no target the
// timer keeps running, so a target that comes into range is struck at once.
// Attack speed shortens the cooldown; range does nothing to the cloaker.
#include "weapons/manager.h"

namespace swarmfall {

class Damageable;

class CloakerManager : public ManagerOf<CloakerStats> {
 public:
  float attackTimer = 0.0f;       ///< s since the last launch
  Damageable* target = nullptr;   ///< the target found last

  static constexpr float kSearchRadius = 10.0f;  ///< world units around the player

  void Init(WeaponManager::Weapons weapon) override;
  void RefreshStats() override;
  void Load(const platform::ContentReader& in) override;
  Weapon* BuildTemplate(platform::World& world) override;
  void Update() override;
};

}  // namespace swarmfall
