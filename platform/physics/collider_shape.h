#pragma once
// A collider's volume in world space, and the geometry on it.
//
// Three kinds cover what the game uses: spheres, oriented boxes and capsules
// (a segment swept by a radius). Every test counts touching as overlapping.
#include <cmath>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace platform {

struct ColliderShape {
  enum class Kind { Sphere, Box, Capsule };

  Kind kind = Kind::Sphere;
  Vector3 center{};                  ///< world position of the volume's middle
  Quaternion rotation{};             ///< boxes: world orientation
  Vector3 halfExtents{};             ///< boxes: half sizes along the box's own axes, ≥ 0
  float radius = 0.0f;               ///< spheres and capsules, ≥ 0
  Vector3 segA{}, segB{};            ///< capsules: ends of the inner segment
  Vector3 boundsMin{}, boundsMax{};  ///< world axis-aligned bounds

  static ColliderShape Sphere(Vector3 center, float radius);
  static ColliderShape Box(Vector3 center, Vector3 halfExtents, Quaternion rotation);
  static ColliderShape Capsule(Vector3 a, Vector3 b, float radius);
  // The same, made over this one in place (a volume rebuilt every step is not
  // built afresh and copied). Fields the new kind does not use keep what they held.
  // Inline, with the bounds from the arguments (the same sums as
  // ComputeBounds): the crowd's volumes are rebuilt every step, and a read of
  // fields stored a moment before, by stores of another width, waits for them.
  void SetSphere(Vector3 c, float r) {
    const float a = std::fabs(r);
    kind = Kind::Sphere;
    center = c;
    radius = a;
    boundsMin = {c.x - a, c.y - a, c.z - a};
    boundsMax = {c.x + a, c.y + a, c.z + a};
  }
  void SetBox(Vector3 center, Vector3 halfExtents, Quaternion rotation);
  void SetCapsule(Vector3 a, Vector3 b, float radius);

  // The same volume moved by `delta` (bounds included).
  ColliderShape Moved(Vector3 delta) const;

  static bool Overlap(const ColliderShape& a, const ColliderShape& b);
  // The point of the volume nearest to `p`; `p` itself when inside.
  Vector3 ClosestPoint(Vector3 p) const;
  // A sphere of `castRadius` dropped straight down from `origin`: the distance
  // its centre travels until it touches this volume, or false if it misses.
  // A sphere that starts touching gives distance 0. `point` is the contact.
  bool CastSphereDown(Vector3 origin, float castRadius, float& distance, Vector3& point) const;

  void ComputeBounds();
};

}  // namespace platform
