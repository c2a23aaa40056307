#pragma once
// A short shake of the game camera when the player is hurt or a bomb goes
// off. It moves only the drawn view (the camera's effectOffset), never the
// pose the camera brain sets and the game projects through, so the drill's
// bounce and everything else plays out the same with it on or off; the
// wobble is a sum of sines of real time (no random numbers are drawn). The
// player can switch it off in the settings.
#include "platform/scene/component.h"

namespace swarmfall {

class ScreenShake : public platform::Component {
 public:
  static inline ScreenShake* scr = nullptr;  ///< the game camera's shake; set in the constructor
  static inline bool enabled = true;         ///< the player's choice

  float strength = 0.0f;  ///< world units of the current shake, decays to 0
  float decay = 6.0f;     ///< 1/s

  ScreenShake();
  // Starts a shake of `amount` world units unless a stronger one is running.
  void Shake(float amount);
  static void ShakeCamera(float amount) {
    if (scr) scr->Shake(amount);
  }

  void LateUpdate() override;
  void OnDestroy() override;
};

}  // namespace swarmfall
