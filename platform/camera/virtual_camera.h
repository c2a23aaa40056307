#pragma once
// A camera position the game can switch to. The CameraBrain on the main
// camera follows the active virtual camera of highest priority and blends
// when that changes.
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {

class VirtualCamera : public Component {
 public:
  int priority = 10;
  Transform* follow = nullptr;      ///< the camera keeps `offset` from it; null: stays where it is
  Vector3 offset{0, 30, -12};       ///< world units from the follow target
  Vector3 eulerAngles{68, 0, 0};    ///< fixed viewing direction, degrees
  float fieldOfView = 40.0f;        ///< degrees
  float followDamping = 0.0f;       ///< s to close most of the gap; 0 snaps

  // Where this camera wants to be this frame.
  Vector3 DesiredPosition() const;
  Quaternion DesiredRotation() const { return Quaternion::Euler(eulerAngles); }
};

}  // namespace platform
