#pragma once
// Drives the main camera from the virtual cameras: the active one of highest
// priority wins; a change of winner blends position, rotation and field of
// view over `blendTime` with an ease-in-out.
#include <vector>

#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"

namespace platform {

class CameraBrain : public Component {
 public:
  float blendTime = 1.0f;  ///< s of scaled time
  std::vector<VirtualCamera*> cameras;  ///< candidates, registered by the scene builder

  VirtualCamera* live() const { return live_; }
  bool blending() const { return blendT_ < 1.0f; }
  void LateUpdate() override;
  void SnapToLive();  ///< jump to the live camera without a blend

 private:
  VirtualCamera* Pick() const;
  VirtualCamera* live_ = nullptr;
  Vector3 fromPos_{};
  Quaternion fromRot_{};
  float fromFov_ = 40.0f;
  float blendT_ = 1.0f;
  Vector3 followPos_{};
  bool hasFollowPos_ = false;
};

}  // namespace platform
