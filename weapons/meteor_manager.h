#pragma once
// The meteor: whenever its cooldown has run out, a meteor falls on the spot
// where a random target stands, inside a box 16 wide and 32 deep around the
// player. It strikes everything within `hitRange` and leaves a patch that
// burns everything within `areaHitRange` once per `areaCooldown` for
// `lifeTime` seconds. All its damage comes from area queries, none from
// contacts. With no target in the box the timer keeps running and the next
// frame tries again. Attack speed shortens the cooldown; range scales the
// meteors' bodies, not their radii.
#include "platform/math/vector3.h"
#include "weapons/manager.h"

namespace swarmfall {

class Damageable;

class MeteorManager : public ManagerOf<MeteorStats> {
 public:
  float throwTimer = 0.0f;        ///< s since the last meteor
  Damageable* target = nullptr;   ///< the target picked for the last meteor

  static constexpr platform::Vector3 kTargetBox{8, 1, 16};  ///< half sizes around the player

  void Init(WeaponManager::Weapons weapon) override;
  void RefreshStats() override;
  void Load(const platform::ContentReader& in) override;
  Weapon* BuildTemplate(platform::World& world) override;
  void Update() override;
};

}  // namespace swarmfall
