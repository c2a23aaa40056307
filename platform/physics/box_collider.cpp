/*
 * Places the box in the world for a given pose.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

namespace platform {

void BoxCollider::ShapeAt(const Pose& p, ColliderShape& out) const {
  // Absolute scale keeps a mirrored object's half sizes from turning negative.
  const Vector3 half{size.x * 0.5f * std::fabs(p.scale.x), size.y * 0.5f * std::fabs(p.scale.y),
                     size.z * 0.5f * std::fabs(p.scale.z)};
  out.SetBox(p.position + p.rotation * Vector3::Scale(p.scale, center), half, p.rotation);
}

}  // namespace platform
