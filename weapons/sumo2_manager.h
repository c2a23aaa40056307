#pragma once
// Sumo2: whenever its cooldown has run out, a volley of `sumo2Count` heavy
// bodies around the player, the first along the player's facing and the
// others spread evenly round the full circle. It needs no target. A volley
// that finds fewer idle bodies than it throws throws none, and the next
// comes a full cooldown later. Attack speed shortens the cooldown; range
// scales the bodies; duration does not lengthen their slide.
#include <string>
#include <vector>

#include "platform/math/vector3.h"
#include "weapons/manager.h"

namespace swarmfall {

// One row of the table ("Weapons/Sumo2"); `n` is its label.
struct Sumo2Stats {
  std::string n;
  int damage = 0;          ///< per hit
  float cooldown = 1.0f;   ///< s between launches, > 0
  float lifeTime = 1.0f;   ///< s in play
  int sumo2Count = 1;      ///< per launch, >= 1
};

class Sumo2Manager : public ManagerOf<Sumo2Stats> {
 public:
  float t = 0.0f;                 ///< s since the last volley
  platform::Vector3 throwRot{};   ///< Euler angles of the body being thrown; only y varies

  void RefreshStats() override;
  void Load(const platform::ContentReader& in) override;
  // The six rows of the table, each checked.
  static void ReadRows(const platform::ContentReader& in, std::vector<Sumo2Stats>& rows);
  Weapon* BuildTemplate(platform::World& world) override;
  void Update() override;
  void Throw();
};

}  // namespace swarmfall
