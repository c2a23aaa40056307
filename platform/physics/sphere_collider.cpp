#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace platform {

ColliderShape SphereCollider::WorldShape() const {
  const Pose p = WorldPose();
  const float s = std::max({std::fabs(p.scale.x), std::fabs(p.scale.y), std::fabs(p.scale.z)});
  return ColliderShape::Sphere(p.position + p.rotation * Vector3::Scale(p.scale, center), radius * s);
}

}  // namespace platform
