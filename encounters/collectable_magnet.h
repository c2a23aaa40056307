#pragma once
// The magnet pickup: on arrival every experience gem lying in the level is
// collected and flies to the player. Drops from crates and dying bosses.
#include "encounters/collectable.h"

namespace swarmfall {

class CollectableMagnet : public Collectable {
 public:
  void Init();
  void Drop(bool randPos, bool useRay);


  // A hidden magnet like `templ` (the default one when null) under `parent`.
  static CollectableMagnet* Build(platform::World& world, platform::Transform* parent, const CollectableMagnet* templ);
  static constexpr float kRadius = 0.9f;
  float radius = kRadius;  ///< units, the trigger's radius

 protected:
  void Arrive() override;
};

}  // namespace swarmfall
