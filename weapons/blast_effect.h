#pragma once
// The flash of a weapon's blast: a ring that races out over the ground to the
// blast's radius and a bright core that shrinks, both fading in a third of a
// second. It stands while the game is paused and hides itself when done.
#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace platform {
class Transform;
class Visual;
class World;
}  // namespace platform

namespace swarmfall {

class BlastEffect : public platform::Component {
 public:
  platform::Visual* ring = nullptr;  ///< flat ring on the ground
  platform::Visual* core = nullptr;  ///< glowing ball at the centre
  float duration = 0.35f;            ///< s, > 0

  void Play(float radius, platform::Color color);
  bool playing() const { return t_ >= 0.0f; }
  void Update() override;

  // A hidden effect under `parent`, at its origin.
  static BlastEffect* Build(platform::World& world, platform::Transform* parent);

 private:
  void Show(float k);
  float t_ = -1.0f;      ///< s since Play; < 0 idle
  float radius_ = 1.0f;  ///< world units the ring reaches
};

}  // namespace swarmfall
