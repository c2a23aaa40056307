#pragma once
// A camera that draws the interface with the same field of view as the game
// camera, taken once at start.
#include "platform/scene/component.h"

namespace platform {
class Camera;
}

namespace swarmfall {

class UICamera : public platform::Component {
 public:
  platform::Camera* cam = nullptr;
  platform::Camera* refCamera = nullptr;

  void Apply();
  void Start() override { Apply(); }
};

}  // namespace swarmfall
