#pragma once
// The on-screen joystick: where the floating stick points (length 0..1) and
// its handle on screen. Hidden, it reads as centred, so nothing steers a run
// that is paused, dead or over.
#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace platform {
class UIRect;
}

namespace swarmfall {

class Joystick : public platform::Component {
 public:
  platform::UIRect* base = nullptr;    ///< the ring; jumps to where the finger lands (bottom-left anchored)
  platform::UIRect* handle = nullptr;  ///< the knob, moved inside the base
  float handleRange = 80.0f;           ///< canvas units the knob travels at full push
  platform::Vector2 restPosition{360, 220};  ///< canvas units where the ring waits

  platform::Vector2 Direction() const;
  void Update() override;
};

}  // namespace swarmfall
