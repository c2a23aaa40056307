#pragma once
// Pins an object's world position and rotation against its parent's turning:
// the object keeps the world rotation it started with, and keeps the world
// offset from its parent it started with (it follows the parent's moves but
// not its turns). At start nothing moves.
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace swarmfall {

class StaySame : public platform::Component {
 public:
  bool position = true;
  bool rotation = true;
  platform::Vector3 startPosition{};     ///< world position at start
  platform::Quaternion startRotation{};  ///< world rotation at start
  platform::Transform* parent = nullptr;

 private:
  platform::Vector3 parentStart_{};  ///< the parent's world position at start

 public:

  void Start() override;
  void Update() override;
};

}  // namespace swarmfall
