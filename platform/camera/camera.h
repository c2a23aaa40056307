#pragma once
// The main camera: a perspective view of the world. Screen coordinates are
// pixels with x to the right and y upwards, origin at the bottom left.
// Two views of one camera: the transform's pose is the one logic projects
// through (WorldToScreenPoint); effects such as a shake move only the drawn
// view (effectOffset), so nothing seen on screen can change what the game does.
#include "platform/math/matrix4x4.h"
#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace platform {

class Camera : public Component {
 public:
  static Camera* main() { return state_->main; }

  float fieldOfView = 40.0f;  ///< vertical, degrees
  float nearClip = 0.3f;      ///< world units
  float farClip = 300.0f;     ///< world units
  Vector2 pixelSize{720, 1280};  ///< the screen it shows, in pixels; the frame loop keeps it current
  Vector3 effectOffset{};        ///< world units the drawn view is moved by effects; logic never sees it

  float aspect() const { return pixelSize.y > 0 ? pixelSize.x / pixelSize.y : 1.0f; }
  Matrix4x4 viewMatrix() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 viewProjection() const { return projectionMatrix() * viewMatrix(); }
  // The view as drawn: the logic pose moved by the effects.
  Vector3 drawnPosition() const;
  Matrix4x4 drawnViewProjection() const;
  // x, y in screen pixels; z is the distance in front of the camera (negative: behind).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Screen pixels to 0..1 of the screen.
  Vector3 WorldToViewportPoint(Vector3 world) const;

  void Awake() override;
  void OnDestroy() override;

  // The cameras part of the engine context (platform/engine/engine_context.h).
  struct State {
    Camera* main = nullptr;
  };

 private:
  static State* const state_;
  // The last projection made and what it was made of (text and markers
  // project every frame; the lens rarely changes).
  mutable float lens_[4] = {};
  mutable bool lensMade_ = false;
  mutable Matrix4x4 projection_{};
};

}  // namespace platform
