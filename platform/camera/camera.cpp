/*
 * Builds the view and projection matrices from the transform and lens, and projects world points
 * through the logic pose, without effectOffset. The first camera to awake becomes the main one and
 * stays so until it is destroyed.
 */
#include "platform/camera/camera.h"

#include <cstring>

#include "platform/scene/game_object.h"

namespace platform {

void Camera::Awake() {
  if (!state_->main) state_->main = this;
}

void Camera::OnDestroy() {
  if (state_->main == this) state_->main = nullptr;
}

Matrix4x4 Camera::viewMatrix() const { return Matrix4x4::View(transform()->position(), transform()->rotation()); }

Vector3 Camera::drawnPosition() const { return transform()->position() + effectOffset; }

Matrix4x4 Camera::drawnViewProjection() const {
  return projectionMatrix() * Matrix4x4::View(drawnPosition(), transform()->rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
  // Holds every input of the projection, so a change to any one of them rebuilds the cached
  // matrix.
  const float lens[4] = {fieldOfView, aspect(), nearClip, farClip};
  if (!lensMade_ || std::memcmp(lens, lens_, sizeof lens) != 0) {
    projection_ = Matrix4x4::Perspective(lens[0], lens[1], lens[2], lens[3]);
    std::memcpy(lens_, lens, sizeof lens);
    lensMade_ = true;
  }
  return projection_;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector4 clip = viewProjection() * Vector4{world.x, world.y, world.z, 1.0f};
  // A point level with the camera has w 0, which must not be divided by; z still returns the true
  // w.
  float w = clip.w != 0.0f ? clip.w : 1e-6f;
  return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, clip.w};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * pixelSize.x, v.y * pixelSize.y, v.z};
}

}  // namespace platform
