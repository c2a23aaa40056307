#pragma once
// The boomerang: every cooldown a star of `boomerangCount` boomerangs thrown
// at once, spread evenly round the full circle starting from the nearest
// target within 15 units (or from world yaw 0 when there is none). The timer
// is reset whether or not anything is thrown; with fewer idle boomerangs than
// the count, this throw is skipped.
#include <string>
#include <vector>

#include "platform/math/vector3.h"
#include "weapons/manager.h"

namespace swarmfall {

// One row of the table ("Weapons/Boomerang"); `n` is its label.
struct BoomerangStats {
  std::string n;
  int damage = 0;          ///< per pass
  float cooldown = 1.0f;   ///< s between throws, > 0
  int boomerangCount = 1;  ///< boomerangs per throw, >= 1
};

class BoomerangManager : public ManagerOf<BoomerangStats> {
 public:
  float waitTimeBeforeReturn = 0.3f;  ///< s a boomerang hovers at its farthest point (content)
  float throwTimer = 0.0f;            ///< s since the last throw
  platform::Vector3 throwRot{};       ///< Euler angles of the boomerang being thrown; only y varies
  Damageable* target = nullptr;       ///< found by the last throw, or none
  float y = 0.0f;                     ///< aiming yaw of the last throw, degrees 0..360

  static constexpr float kSearchRadius = 15.0f;  ///< world units

  void Throw();
  void RefreshStats() override;
  void Load(const platform::ContentReader& in) override;
  // The six rows of the table, each checked.
  static void ReadRows(const platform::ContentReader& in, std::vector<BoomerangStats>& rows);
  Weapon* BuildTemplate(platform::World& world) override;
  void Update() override;
};

}  // namespace swarmfall
