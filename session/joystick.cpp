#include "session/joystick.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "session/game_manager.h"

using namespace platform;

namespace swarmfall {

Vector2 Joystick::Direction() const {
  if (!gameObject()->activeInHierarchy()) return Vector2::zero();
  return Vector2::ClampMagnitude(Input::joystick(), 1.0f);
}

// A floating stick: the ring appears under the finger and goes back to its
// rest place when the finger lifts. A press on a panel control is not a
// steer. The ring shows only while a run is on; on the menu and the end
// panels it would read as a control.
void Joystick::Update() {
  const GameManager* gm = GameManager::instance;
  const bool running = gm && gm->isGameStarted;
  if (base) {
    base->gameObject()->SetActive(running);
    Canvas* canvas = base->canvas();
    const float scale = canvas && canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
    if (Input::GetPointerDown() && !Input::pointerOverUi()) base->anchoredPosition = Input::pointerPosition() / scale;
    if (Input::GetPointerUp()) base->anchoredPosition = restPosition;
  }
  if (handle) handle->anchoredPosition = Direction() * handleRange;
}

}  // namespace swarmfall
