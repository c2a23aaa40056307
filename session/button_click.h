#pragma once
// The game's panel control (the HUD's and the shell's): fires its operation on click (or on press),
// optionally only once, shrinks to 87.5 % while held and springs back at
// 3 scale units per second of real time, and gives a light haptic pulse.
//
// A tap shorter than a frame (pressed and released before the same frame)
// still shows one frame of the press:
//   frame | pointer        | this frame's step        | scale
//   n     | down, up       | shrink, then release     | 1 - 3 dt
//   n+1   | -              | grow back                | 1 (done)
#include <functional>

#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {
class Button;
class Transform;
}  // namespace platform

namespace swarmfall {

class ButtonClick : public platform::Component {
 public:
  bool singleClick = false;  ///< fires only once (until the scene is loaded again)
  bool callOnHold = false;   ///< fires on press instead of on click
  std::function<void()> onClick;
  bool _clickedOnce = false;
  bool startAnimate = false;
  bool animateUp = false;
  platform::Transform* tr = nullptr;
  platform::Vector3 currentScale{1, 1, 1};  ///< the resting scale
  bool firstDown = false;

  static constexpr float kPressedScale = 0.875f;
  static constexpr float kSpeed = 3.0f;  ///< scale units per second of real time

  void OnPointerDown();
  void OnPointerUp();
  void OnPointerClick();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Fire();
  long pressFrame_ = -1;        ///< frame counter when the last press came in
  bool releasePending_ = false; ///< released before the press was shown
};

}  // namespace swarmfall
