/*
 * Turns a pose into a world-space sphere: a scale of (1, -3, 2) triples the radius, since signs
 * are dropped.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace platform {

void SphereCollider::ShapeAt(const Pose& p, ColliderShape& out) const {
  const float s = std::max({std::fabs(p.scale.x), std::fabs(p.scale.y), std::fabs(p.scale.z)});
  const Vector3 c = center == Vector3{} ? p.position : p.position + p.rotation * Vector3::Scale(p.scale, center);
  out.SetSphere(c, radius * s);
}

}  // namespace platform
