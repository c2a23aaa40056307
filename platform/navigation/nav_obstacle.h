#pragma once
// Something agents walk around (an intact crate): a disc or a box on the
// ground, turned with its object about y. It does not cut the surface; agents
// steer around it and are kept out of it. Registers with the world's
// NavigationSystem while enabled on an active object.
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {

class NavigationSystem;

class NavObstacle : public Component {
 public:
  enum class Shape { Disc, Box };

  Shape shape = Shape::Disc;
  Vector3 center{};       ///< object-space offset of the middle
  float radius = 0.5f;    ///< disc: object-space radius, ≥ 0 (scaled by the larger of x and z)
  Vector3 size{1, 1, 1};  ///< box: object-space edge lengths; y is not used

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class NavigationSystem;
  NavigationSystem* system_ = nullptr;
  std::size_t index_ = 0;
};

}  // namespace platform
