#include "session/joystick.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_rect.h"

using namespace platform;

namespace swarmfall {

Vector2 Joystick::Direction() const {
  if (!gameObject()->activeInHierarchy()) return Vector2::zero();
  return Vector2::ClampMagnitude(Input::joystick(), 1.0f);
}

// A floating stick: the ring appears under the finger and goes back to its
// rest place when the finger lifts.
void Joystick::Update() {
  if (base) {
    if (Input::GetPointerDown()) base->anchoredPosition = Input::pointerPosition();
    if (Input::GetPointerUp()) base->anchoredPosition = restPosition;
  }
  if (handle) handle->anchoredPosition = Direction() * handleRange;
}

}  // namespace swarmfall
