#pragma once
// The Heal module: every 3 s of running game (not while paused, not before
// the start, not once the player is down) it heals p % of the player's base
// health, with the glow. The timer starts at the purchase, since the
// module's object (and so its frame step) is off until then.
#include "weapons/module.h"

namespace swarmfall {

class HealManager : public Module {
 public:
  float healTimer = 0.0f;  ///< s of running game since the last heal
  static constexpr float kInterval = 3.0f;  ///< s between heals

  void Init() override;
  void Update() override;
};

}  // namespace swarmfall
