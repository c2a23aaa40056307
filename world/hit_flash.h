#pragma once
// The one-shot white hit flash, the recoil and the heal glow of a character's
// look. A hit sets the flash to full; it fades out over `duration` seconds of
// game time. A kick throws the look a little away from the blow and squashes
// it, then springs it back: the body's own position (its agent, its path)
// is never touched, so a hit reads as a knock without moving the enemy.
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {
class Visual;
}

namespace swarmfall {

class HitFlash : public platform::Component {
 public:
  platform::Visual* visual = nullptr;  ///< the look that flashes
  float duration = 0.12f;              ///< s for the flash to fade, > 0
  float recoil = 0.28f;                ///< world units the look is thrown by a kick, >= 0
  float recoilTime = 0.16f;            ///< s for the look to spring back, > 0

  void Flash();
  // Flash and throw the look along `away` (world, flattened; any length).
  void Kick(platform::Vector3 away);
  void SetGlow(float glow);     ///< 0..1 extra brightness
  void SetOverlay(float value); ///< 0..1 white overlay held while no hit flash runs

  void Update() override;
  void OnDisable() override;

 private:
  float flash_ = 0.0f;    ///< 0..1 hit flash left
  float overlay_ = 0.0f;  ///< 0..1 overlay asked for by the glow
  float kick_ = 0.0f;     ///< 0..1 recoil left
  platform::Vector3 kickDir_{};  ///< world unit direction of the last kick
  platform::Vector3 restOffset_{}, restSize_{};
  bool rest_ = false;     ///< the look's rest pose is recorded
  void Apply();
  void Pose();
};

}  // namespace swarmfall
