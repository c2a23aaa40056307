#pragma once
// The meteor: whenever its cooldown has run out, a meteor falls on the spot
// where a random target stands, inside a box 16 wide and 32 deep around the
// player. It strikes everything within `hitRange` and leaves a patch that
// burns everything within `areaHitRange` once per `areaCooldown` for
// `lifeTime` seconds. All its damage comes from area queries, none from
// contacts. With no target in the box the timer keeps running and the next
// frame tries again. Attack speed shortens the cooldown; range scales the
// meteors' bodies, not their radii.
#include <string>
#include <vector>

#include "platform/math/vector3.h"
#include "weapons/manager.h"

namespace swarmfall {

// One row of the table ("Weapons/Meteor"); `n` is its label.
struct MeteorStats {
  std::string n;
  int damage = 0;             ///< of the impact
  int areaDamage = 0;         ///< of each tick of the burning patch
  float cooldown = 1.0f;      ///< s between meteors, > 0
  float areaCooldown = 0.5f;  ///< s between ticks of the patch, > 0
  float hitRange = 1.0f;      ///< world units, impact radius
  float areaHitRange = 1.0f;  ///< world units, patch radius
  float lifeTime = 1.0f;      ///< s the patch burns
};

class Damageable;

class MeteorManager : public ManagerOf<MeteorStats> {
 public:
  float throwTimer = 0.0f;        ///< s since the last meteor
  Damageable* target = nullptr;   ///< the target picked for the last meteor

  static constexpr platform::Vector3 kTargetBox{8, 1, 16};  ///< half sizes around the player

  void RefreshStats() override;
  void Load(const platform::ContentReader& in) override;
  // The six rows of the table, each checked.
  static void ReadRows(const platform::ContentReader& in, std::vector<MeteorStats>& rows);
  Weapon* BuildTemplate(platform::World& world) override;
  void Update() override;
};

}  // namespace swarmfall
