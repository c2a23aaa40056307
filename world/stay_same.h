#pragma once
// Pins an object's world position (as an offset from its parent) and its
// world rotation, so a child does not swing with a turning parent.
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace swarmfall {

class StaySame : public platform::Component {
 public:
  bool position = true;
  bool rotation = true;
  platform::Vector3 startPosition{};     ///< world position at start (used as the offset from the parent)
  platform::Quaternion startRotation{};  ///< world rotation at start
  platform::Transform* parent = nullptr;

  void Start() override;
  void Update() override;
};

}  // namespace swarmfall
