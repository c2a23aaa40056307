#pragma once
// The pop of an enemy going down: a bright ring swells on the ground where it
// fell while a handful of shards in the body's colour fly out, tumble and
// shrink, all gone in under half a second of game time (so it stands still
// while the game is paused). HitEffects keeps a pool of them.
#include <array>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {
class Transform;
class Visual;
class World;
}  // namespace platform

namespace swarmfall {

class DeathBurst : public platform::Component {
 public:
  static constexpr int kShards = 6;
  float duration = 0.45f;  ///< s from the pop to gone, > 0

  platform::Visual* ring = nullptr;
  std::array<platform::Visual*, kShards> shards{};

  // Shows the pop at `where` in `color`; `turn` (degrees) turns the fan of
  // shards so pops side by side do not look stamped.
  void Play(platform::Vector3 where, platform::Color color, float turn);
  bool playing() const { return t_ >= 0.0f; }
  void Update() override;

  static DeathBurst* Build(platform::World& world, platform::Transform* parent);

 private:
  void Pose();
  float t_ = -1.0f;  ///< s since Play; < 0 idle
  float turn_ = 0.0f;
  // Each shard's way out on the ground (sine, cosine of its fan angle), set
  // at the pop: the fan does not turn while the shards fly.
  std::array<platform::Vector3, kShards> way_{};
};

}  // namespace swarmfall
