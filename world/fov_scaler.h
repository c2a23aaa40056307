#pragma once
// Keeps the horizontal view of a 9:16 portrait screen on narrower screens and
// its vertical view on wider ones.
#include "platform/scene/component.h"

namespace platform {
class Camera;
}

namespace swarmfall {

class FOVScaler : public platform::Component {
 public:
  bool isVirtualCamera = false;
  bool updateInEditor = false;      ///< follow the screen every frame
  float defaultFOV = 35.98339f;     ///< degrees, the horizontal view to keep
  float defaultAspect = 0.5625f;    ///< width / height of the reference screen
  platform::Camera* mainCamera = nullptr;

  void FixFOVNormalCam();
  void FixFOVVirtualCam() {}
  // The vertical field of view (degrees) that keeps `horizontalFov` at the aspect used.
  static float VerticalFov(float horizontalFov, float aspect, float defaultAspect);

  void Start() override;
  void Update() override;
};

}  // namespace swarmfall
