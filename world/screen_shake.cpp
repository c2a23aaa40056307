/*
 * Keeps one shake strength, which Shake can only raise and LateUpdate turns into an offset of the
 * camera and lets fade. It runs on unscaled time, so a shake also plays out while game time is
 * stopped.
 */
#include "world/screen_shake.h"

#include <cmath>

#include "platform/scene/transform.h"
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
  if (strength <= 0.001f) {
    strength = 0.0f;
    return;
  }
  if (!enabled) {
    strength = 0.0f;
    return;
  }
  const float t = Time::unscaledTime();
  Vector3 wobble{std::sin(t * 61.0f) + 0.5f * std::sin(t * 97.0f), 0.0f,
                 std::cos(t * 53.0f) + 0.5f * std::sin(t * 89.0f)};
  // The two sines add up to at most 1.5, so dividing by it keeps the offset on each axis within
  // strength.
  transform()->SetPosition(transform()->position() + wobble * (strength / 1.5f));
  // Exponential decay does not depend on the frame rate: at 6 per second, 0.5 falls to about 0.025
  // in half a second.
  strength *= std::exp(-decay * Time::unscaledDeltaTime());
}

}  // namespace swarmfall
