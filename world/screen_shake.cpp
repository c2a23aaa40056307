/*
 * Offsets the drawn camera view by a wobble that fades exponentially. Shake raises the strength;
 * LateUpdate applies and decays it, and clears the offset once the strength is negligible or
 * shaking is disabled.
 */
#include "world/screen_shake.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

using namespace platform;

namespace swarmfall {

ScreenShake::ScreenShake() { scr = this; }

void ScreenShake::OnDestroy() {
  if (scr == this) scr = nullptr;
}

void ScreenShake::Shake(float amount) {
  if (enabled && amount > strength) strength = amount;
}

void ScreenShake::LateUpdate() {
  Camera* cam = gameObject()->GetComponent<Camera>();
  if (!cam) return;
  if (strength <= 0.001f || !enabled) {
    strength = 0.0f;
    cam->effectOffset = Vector3::zero();
    return;
  }
  const float t = Time::unscaledTime();
  Vector3 wobble{platform::Mathf::Sin(t * 61.0f) + 0.5f * platform::Mathf::Sin(t * 97.0f), 0.0f,
                 platform::Mathf::Cos(t * 53.0f) + 0.5f * platform::Mathf::Sin(t * 89.0f)};
  // Each axis reaches at most 1 + 0.5, so dividing by 1.5 keeps it within strength.
  cam->effectOffset = wobble * (strength / 1.5f);
  strength *= platform::Mathf::Exp(-decay * Time::unscaledDeltaTime());
}

}  // namespace swarmfall
