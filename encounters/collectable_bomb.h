#pragma once
// The bomb pickup: on arrival everything damageable in a box around the
// player takes 500 damage, and the screen flashes white. Drops from crates.
#include "encounters/collectable.h"
#include "encounters/target_array.h"

namespace swarmfall {

class CollectableBomb : public Collectable {
 public:
  platform::Vector3 bombRange{8.0f, 5.0f, 16.0f};  ///< half-extents of the blast box, units
  TargetArray enemiesInRange;                      ///< the targets of the last blast

  static constexpr int kDamage = 500;
  static constexpr float kRadius = 0.9f;
  float radius = kRadius;  ///< units, the trigger's radius

  void Init();
  void Drop(bool randPos);


  static CollectableBomb* Build(platform::World& world, platform::Transform* parent, const CollectableBomb* templ);

 protected:
  void Arrive() override;
};

}  // namespace swarmfall
