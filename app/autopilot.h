#pragma once
// Plays the game for headless runs: keeps a finger on the screen and steers
// away from the crowd toward gems, as a cautious player would.
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {
class World;
}

namespace swarmfall {

class Autopilot {
 public:
  // Feeds platform::Input for this frame from what the game shows.
  void Feed(platform::World& world);
  // The steering for a player at `self` (unit length or zero); public for tests.
  platform::Vector2 Steer(platform::Vector3 self) const;

 private:
  bool held_ = false;
  float wander_ = 0.0f;  ///< slowly turning fallback heading, radians
};

}  // namespace swarmfall
