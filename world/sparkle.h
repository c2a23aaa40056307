#pragma once
// The glint on a gem in flight: a small four-pointed star that spins and
// twinkles over the gem, with a streak of the gem's colour behind it, so a
// stream of gems into the player reads as treasure coming home. Shown from
// Play to Stop, riding over the object it follows (HitEffects lends one to
// each gem that takes off); game time drives it, so it holds still while the
// run stands.
#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace platform {
class Transform;
class Visual;
class World;
}  // namespace platform

namespace swarmfall {

class Sparkle : public platform::Component {
 public:
  platform::Visual* spikeA = nullptr;  ///< one bar of the star
  platform::Visual* spikeB = nullptr;  ///< the crossing bar
  platform::Visual* streak = nullptr;  ///< the trail behind the gem
  float size = 0.9f;                   ///< world units from point to point at full twinkle
  float height = 1.0f;                 ///< world units above what it follows
  const platform::Transform* follow = nullptr;  ///< what it rides over while shown

  void Play(const platform::Transform* over, platform::Color tint);
  void Stop();
  void LateUpdate() override;

  // A hidden sparkle under `parent`.
  static Sparkle* Build(platform::World& world, platform::Transform* parent);

 private:
  void Pose();
  float t_ = 0.0f;  ///< s since Play
};

}  // namespace swarmfall
