#pragma once
// The physics body of a character or piece. The game moves objects through
// their transforms and navigation agents, so nothing integrates these values:
// they are kept for the code that reads or resets them (a death stops the body).
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {

class Rigidbody : public Component {
 public:
  Vector3 velocity{};         ///< units/s
  Vector3 angularVelocity{};  ///< radians/s about each world axis
  bool isKinematic = false;   ///< true: moved by code only
  bool useGravity = true;
};

}  // namespace platform
