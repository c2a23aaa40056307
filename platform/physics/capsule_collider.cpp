/*
 * Builds the world-space capsule from its two cap centres and a radius.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace platform {

void CapsuleCollider::ShapeAt(const Pose& p, ColliderShape& out) const {
  const float r = radius * std::max(std::fabs(p.scale.x), std::fabs(p.scale.z));
  const float h = height * std::fabs(p.scale.y);
  // Scaled radius 0.5 and height 2 give 0.5; a height under twice the radius gives 0, a sphere.
  const float half = std::max(0.0f, h * 0.5f - r);
  const Vector3 c = p.position + p.rotation * Vector3::Scale(p.scale, center);
  const Vector3 axis = p.rotation * Vector3{0, half, 0};
  out.SetCapsule(c - axis, c + axis, r);
}

}  // namespace platform
