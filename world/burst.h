#pragma once
// A one-shot hit effect: a flat ring on the ground that swells and fades where
// it was played, then hides its object. Weapons keep one per level (or per
// hit kind) and play the one that fits; playing again restarts it.
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {
class Visual;
class World;
class Transform;
}  // namespace platform

namespace swarmfall {

class Burst : public platform::Component {
 public:
  platform::Visual* visual = nullptr;  ///< the ring that swells and fades
  float duration = 0.3f;               ///< s from start to gone, > 0
  float startSize = 0.3f;              ///< world units across at the start
  float endSize = 2.0f;                ///< world units across at the end
  bool playing = false;
  float t = 0.0f;                      ///< s since Play
  platform::Vector3 where{};           ///< world position it was played at; it stays there

  void Play();
  void Update() override;

  // A hidden burst under `parent`: a ring (or disc) of `rgb` with a glow.
  static Burst* Build(platform::World& world, platform::Transform* parent, const char* name, unsigned rgb,
                      float endSize, float duration);
  static Burst* Build(platform::World& world, platform::Transform* parent, const char* name, platform::Color color,
                      float endSize, float duration);

 private:
  void Pose();
};

}  // namespace swarmfall
