#pragma once
// Plays the game for headless runs: keeps a finger on the screen and steers
// away from the crowd toward gems, as a cautious player would.
namespace platform {
class World;
}

namespace swarmfall {

class Autopilot {
 public:
  void Feed(platform::World& world);

 private:
  bool held_ = false;
};

}  // namespace swarmfall
