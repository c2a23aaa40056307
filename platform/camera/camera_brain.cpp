/*
 * Moves the camera on this object to the winning virtual camera. LateUpdate picks the winner,
 * damps its wanted position, mixes that with the pose saved at the last switch while a blend runs,
 * then writes the result.
 */
#include "platform/camera/camera_brain.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace platform {

VirtualCamera* CameraBrain::Pick() const {
  VirtualCamera* best = nullptr;
  // On equal priority the earlier entry in the list wins.
  for (VirtualCamera* c : cameras)
    if (c && c->isActiveAndEnabled() && (!best || c->priority > best->priority)) best = c;
  return best;
}

void CameraBrain::SnapToLive() {
  // Set before LateUpdate runs, so it sees no change of winner and starts no blend.
  live_ = Pick();
  blendT_ = 1.0f;
  hasFollowPos_ = false;
  LateUpdate();
}

void CameraBrain::LateUpdate() {
  Camera* cam = gameObject()->GetComponent<Camera>();
  if (!cam) return;
  VirtualCamera* pick = Pick();
  if (!pick) return;
  if (pick != live_) {
    if (live_) {
      fromPos_ = transform()->position();
      fromRot_ = transform()->rotation();
      fromFov_ = cam->fieldOfView;
      blendT_ = blendTime > 0.0f ? 0.0f : 1.0f;
    }
    live_ = pick;
    hasFollowPos_ = false;
  }
  Vector3 target = live_->DesiredPosition();
  if (live_->followDamping > 0.0f && hasFollowPos_) {
    // The gap shrinks by the same share per second at any frame rate; after followDamping seconds
    // about 95% is closed.
    float k = 1.0f - platform::Mathf::Exp(-Time::deltaTime() * 3.0f / live_->followDamping);
    followPos_ = Vector3::LerpUnclamped(followPos_, target, k);
  } else {
    followPos_ = target;
  }
  hasFollowPos_ = true;
  Vector3 pos = followPos_;
  Quaternion rot = live_->DesiredRotation();
  float fov = live_->fieldOfView;
  if (blendT_ < 1.0f) {
    blendT_ = std::fmin(1.0f, blendT_ + Time::deltaTime() / blendTime);
    // Eases both ends: blendT_ 0.25 gives about 0.16, and 0.5 gives 0.5.
    float s = blendT_ * blendT_ * (3.0f - 2.0f * blendT_);
    pos = Vector3::LerpUnclamped(fromPos_, pos, s);
    rot = Quaternion::Slerp(fromRot_, rot, s);
    fov = fromFov_ + (fov - fromFov_) * s;
  }
  transform()->SetPosition(pos);
  transform()->SetRotation(rot);
  cam->fieldOfView = fov;
}

}  // namespace platform
