#pragma once
// Keeps the horizontal view of a 9:16 portrait screen on narrower screens and
// its vertical view on wider ones. On the game camera it follows the camera
// brain (followBrain): the virtual cameras' views are designed for 9:16 and
// are adapted after the brain has set them, every frame, so a narrower phone
// sees the same width of ground and a resized window keeps up.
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
  bool followBrain = false;         ///< adapt the vertical view the camera brain set this frame

  void FixFOVNormalCam();
  void FixFOVVirtualCam() {}
  // The vertical field of view (degrees) that keeps `horizontalFov` at the aspect used.
  static float VerticalFov(float horizontalFov, float aspect, float defaultAspect);
  // The horizontal field of view (degrees) of a vertical one at `aspect`.
  static float HorizontalFov(float verticalFov, float aspect);

  void Start() override;
  void Update() override;
  void LateUpdate() override;  ///< after the camera brain (add it after the brain)
};

}  // namespace swarmfall
