#pragma once
// One block of a boss arena: a pooled, never-turned cube tagged "Wall" with a
// trigger box. Boss projectiles bounce off it; the player takes the boss's
// wall damage and slows to a tenth while touching it.
//
// Life: hidden child of its boss (the boss's `walls` pool) -> PutAWall (shown,
// under GameManager::walls, in activeWalls) -> hidden by the session
// controller's wall removal when the boss dies; it never goes back to the pool.
#include "platform/scene/component.h"

namespace platform {
class Transform;
class World;
}  // namespace platform

namespace swarmfall {

class Wall : public platform::Component {
 public:
  platform::Transform* tr = nullptr;

  static constexpr float kHeight = 1.6f;  ///< units: tall enough for a projectile at the boss's throw height

  // A hidden block like `templ` (the default block when null) under `parent`.
  static Wall* Build(platform::World& world, platform::Transform* parent, const Wall* templ);
};

}  // namespace swarmfall
