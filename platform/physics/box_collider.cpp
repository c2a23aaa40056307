#include "platform/physics/box_collider.h"

#include <cmath>

namespace platform {

ColliderShape BoxCollider::ShapeAt(const Pose& p) const {
  const Vector3 half{size.x * 0.5f * std::fabs(p.scale.x), size.y * 0.5f * std::fabs(p.scale.y),
                     size.z * 0.5f * std::fabs(p.scale.z)};
  return ColliderShape::Box(p.position + p.rotation * Vector3::Scale(p.scale, center), half, p.rotation);
}

}  // namespace platform
