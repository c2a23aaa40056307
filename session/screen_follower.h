#pragma once
// Keeps an interface element over a point of the world: the bars above the
// player are drawn on the HUD canvas at the screen position of the character's
// head, after the camera has moved for the frame.
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {
class Transform;
class UIRect;
}  // namespace platform

namespace swarmfall {

class ScreenFollower : public platform::Component {
 public:
  platform::Transform* target = nullptr;
  platform::Vector3 worldOffset{0, 2.6f, 0};  ///< world units above the target

  void LateUpdate() override;
};

}  // namespace swarmfall
