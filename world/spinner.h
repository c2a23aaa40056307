#pragma once
// A looping spin of an object about one of its own axes: the spinning
// animation of saw blades and orbiting weapons. `speed` is the playback
// factor (1 = `degreesPerSecond`); disabling the component freezes the spin
// where it stands, as a paused animation does.
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace swarmfall {

class Spinner : public platform::Component {
 public:
  platform::Vector3 axis{0, 1, 0};  ///< local axis of the spin, unit length
  float degreesPerSecond = 360.0f;  ///< turn of the clip at speed 1
  float speed = 1.0f;               ///< playback factor, >= 0

  void Update() override;

 private:
  // The last frame's turn: at a steady frame time every frame turns by the
  // same angle, and the quaternion is not built again.
  float lastDegrees_ = 0.0f;
  platform::Vector3 lastAxis_{};
  platform::Quaternion lastTurn_{};
  bool known_ = false;
};

}  // namespace swarmfall
