#pragma once
// Sumo2: whenever its cooldown has run out, a volley of `sumo2Count` heavy
// bodies around the player, the first along the player's facing and the
// others spread evenly round the full circle. It needs no target. A volley
// that finds fewer idle bodies than it throws throws none, and the next
// comes a full cooldown later. Attack speed shortens the cooldown; range
// scales the bodies; duration does not lengthen their slide.
#include "platform/math/vector3.h"
#include "weapons/manager.h"

namespace swarmfall {

class Sumo2Manager : public ManagerOf<Sumo2Stats> {
 public:
  float t = 0.0f;                 ///< s since the last volley
  platform::Vector3 throwRot{};   ///< Euler angles of the body being thrown; only y varies

  void Init(WeaponManager::Weapons weapon) override;
  void RefreshStats() override;
  void Load(const platform::ContentReader& in) override;
  Weapon* BuildTemplate(platform::World& world) override;
  void Update() override;
  void Throw();
};

}  // namespace swarmfall
