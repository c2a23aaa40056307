#pragma once
// A looping spin of an object about one of its own axes: the spinning
// animation of saw blades and orbiting weapons. `speed` is the playback
// factor (1 = `degreesPerSecond`); disabling the component freezes the spin
// where it stands, as a paused animation does.
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace swarmfall {

class Spinner : public platform::Component {
 public:
  platform::Vector3 axis{0, 1, 0};  ///< local axis of the spin, unit length
  float degreesPerSecond = 360.0f;  ///< turn of the clip at speed 1
  float speed = 1.0f;               ///< playback factor, >= 0

  void Update() override;
};

}  // namespace swarmfall
