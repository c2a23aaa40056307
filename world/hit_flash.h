#pragma once
// The one-shot white hit flash and the heal glow of a character's look. A hit
// sets the flash to full; it fades out over `duration` seconds of game time.
#include "platform/scene/component.h"

namespace platform {
class Visual;
}

namespace swarmfall {

class HitFlash : public platform::Component {
 public:
  platform::Visual* visual = nullptr;  ///< the look that flashes
  float duration = 0.12f;              ///< s for the flash to fade, > 0

  void Flash();
  void SetGlow(float glow);     ///< 0..1 extra brightness
  void SetOverlay(float value); ///< 0..1 white overlay held while no hit flash runs

  void Update() override;

 private:
  float flash_ = 0.0f;    ///< 0..1 hit flash left
  float overlay_ = 0.0f;  ///< 0..1 overlay asked for by the glow
  void Apply();
};

}  // namespace swarmfall
