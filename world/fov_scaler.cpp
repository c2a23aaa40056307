/*
 * Converts between horizontal and vertical view angles through the half-angle tangent and writes
 * the result to a camera. Start and Update work from defaultFOV, LateUpdate from the camera's
 * current angle; isVirtualCamera turns all three off.
 */
#include "world/fov_scaler.h"

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"

using namespace platform;

namespace swarmfall {

float FOVScaler::VerticalFov(float horizontalFov, float aspect, float defaultAspect) {
  // With the default settings, aspect 0.5625 gives about 60 degrees and 0.45 about 71.6; wider
  // screens stay at 60.
  float used = aspect <= defaultAspect ? aspect : defaultAspect;
  float halfH = horizontalFov * 0.5f * Mathf::Deg2Rad;
  return 2.0f * platform::Mathf::Atan(platform::Mathf::Tan(halfH) / used) * Mathf::Rad2Deg;
}

float FOVScaler::HorizontalFov(float verticalFov, float aspect) {
  return 2.0f * platform::Mathf::Atan(platform::Mathf::Tan(verticalFov * 0.5f * Mathf::Deg2Rad) * aspect) * Mathf::Rad2Deg;
}

void FOVScaler::LateUpdate() {
  if (!followBrain || isVirtualCamera) return;
  Camera* cam = mainCamera ? mainCamera : gameObject()->GetComponent<Camera>();
  if (!cam) return;
  // The result overwrites its own input, so on a narrow screen the angle would widen every frame
  // unless something sets it anew beforehand.
  cam->fieldOfView = VerticalFov(HorizontalFov(cam->fieldOfView, defaultAspect), cam->aspect(), defaultAspect);
}

void FOVScaler::FixFOVNormalCam() {
  Camera* cam = mainCamera ? mainCamera : gameObject()->GetComponent<Camera>();
  if (!cam) return;
  cam->fieldOfView = VerticalFov(defaultFOV, cam->aspect(), defaultAspect);
}

void FOVScaler::Start() {
  if (!isVirtualCamera) FixFOVNormalCam();
}

void FOVScaler::Update() {
  if (updateInEditor && !isVirtualCamera) FixFOVNormalCam();
}

}  // namespace swarmfall
