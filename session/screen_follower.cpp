#include "session/screen_follower.h"

#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

using namespace platform;

namespace swarmfall {

void ScreenFollower::LateUpdate() {
  auto* rect = gameObject()->GetComponent<UIRect>();
  Camera* cam = Camera::main();
  if (!rect || !cam || !target) return;
  Canvas* canvas = rect->canvas();
  const float scale = canvas && canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
  Vector3 p = cam->WorldToScreenPoint(target->position() + worldOffset);
  // Anchored at the canvas's bottom left, so screen pixels map straight to canvas units.
  rect->anchorMin = rect->anchorMax = Vector2{0, 0};
  rect->anchoredPosition = Vector2{p.x / scale, p.y / scale};
}

}  // namespace swarmfall
