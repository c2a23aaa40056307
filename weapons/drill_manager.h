#pragma once
// The drill: one drill launched per cooldown (held in `attackSpeed`) in a
// random horizontal direction, whether or not anything is near. The timer is
// reset even when no drill is idle. The drill is the one weapon whose life
// grows with the duration module.
#include <string>
#include <vector>

#include "platform/math/vector3.h"
#include "weapons/manager.h"

namespace swarmfall {

// One row of the table ("Weapons/Drill"); `n` is its label.
struct DrillStats {
  std::string n;
  int damage = 0;            ///< per pass
  float attackSpeed = 1.0f;  ///< s between launches, > 0 (the drill's cooldown)
  float lifeTime = 1.0f;     ///< s a drill stays in play, > 0
};

class DrillManager : public ManagerOf<DrillStats> {
 public:
  float throwTimer = 0.0f;       ///< s since the last launch
  platform::Vector3 throwDir{};  ///< direction of the drill being launched

  void Throw();
  void RefreshStats() override;
  void Load(const platform::ContentReader& in) override;
  // The six rows of the table, each checked.
  static void ReadRows(const platform::ContentReader& in, std::vector<DrillStats>& rows);
  Weapon* BuildTemplate(platform::World& world) override;
  void Update() override;
};

}  // namespace swarmfall
