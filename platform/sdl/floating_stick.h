#pragma once
// The on-screen joystick while a finger (or the mouse) holds it: the base
// appears where the press landed, the knob follows the finger up to `radius`.
// Screen pixels, origin bottom left, y up.
#include "platform/math/vector2.h"

namespace platform {

struct FloatingStick {
  bool visible = false;
  Vector2 base{};
  Vector2 knob{};
  float radius = 0.0f;  ///< pixels from the base at which the stick reads full deflection
};

}  // namespace platform
