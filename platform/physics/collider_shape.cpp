#include "platform/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

namespace platform {

// ---- construction ------------------------------------------------------------

ColliderShape ColliderShape::Sphere(Vector3 center, float radius) {
  ColliderShape s;
  s.SetSphere(center, radius);
  return s;
}

ColliderShape ColliderShape::Box(Vector3 center, Vector3 halfExtents, Quaternion rotation) {
  ColliderShape s;
  s.SetBox(center, halfExtents, rotation);
  return s;
}

ColliderShape ColliderShape::Capsule(Vector3 a, Vector3 b, float radius) {
  ColliderShape s;
  s.SetCapsule(a, b, radius);
  return s;
}

void ColliderShape::SetBox(Vector3 c, Vector3 half, Quaternion q) {
  kind = Kind::Box;
  center = c;
  halfExtents = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  rotation = q;
  ComputeBounds();
}

void ColliderShape::SetCapsule(Vector3 a, Vector3 b, float r) {
  kind = Kind::Capsule;
  segA = a;
  segB = b;
  center = (a + b) * 0.5f;
  radius = std::fabs(r);
  ComputeBounds();
}

void ColliderShape::ComputeBounds() {
  switch (kind) {
    case Kind::Sphere: {
      const Vector3 r{radius, radius, radius};
      boundsMin = center - r;
      boundsMax = center + r;
      break;
    }
    case Kind::Box: {
      // Extent along each world axis = sum of the rotated half axes' absolute parts.
      const Vector3 ax = rotation * Vector3{halfExtents.x, 0, 0};
      const Vector3 ay = rotation * Vector3{0, halfExtents.y, 0};
      const Vector3 az = rotation * Vector3{0, 0, halfExtents.z};
      const Vector3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                      std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                      std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
      boundsMin = center - e;
      boundsMax = center + e;
      break;
    }
    case Kind::Capsule: {
      const Vector3 r{radius, radius, radius};
      boundsMin = Vector3{std::min(segA.x, segB.x), std::min(segA.y, segB.y), std::min(segA.z, segB.z)} - r;
      boundsMax = Vector3{std::max(segA.x, segB.x), std::max(segA.y, segB.y), std::max(segA.z, segB.z)} + r;
      break;
    }
  }
}

ColliderShape ColliderShape::Moved(Vector3 d) const {
  ColliderShape s = *this;
  s.center += d;
  s.segA += d;
  s.segB += d;
  s.boundsMin += d;
  s.boundsMax += d;
  return s;
}

// ---- closest points ------------------------------------------------------------

static Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  if (len2 < 1e-12f) return a;
  const float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

static Vector3 ClosestOnBox(const ColliderShape& box, Vector3 p) {
  const Vector3 local = Quaternion::Inverse(box.rotation) * (p - box.center);
  const Vector3& h = box.halfExtents;
  const Vector3 clamped{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y), std::clamp(local.z, -h.z, h.z)};
  return box.center + box.rotation * clamped;
}

// Closest points between segments p1q1 and p2q2 (the usual clamped solution).
static void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= 1e-12f && e <= 1e-12f) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= 1e-12f) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = Vector3::Dot(d1, r);
    if (e <= 1e-12f) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = Vector3::Dot(d1, d2);
      const float denom = a * e - b * b;
      s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

Vector3 ColliderShape::ClosestPoint(Vector3 p) const {
  switch (kind) {
    case Kind::Sphere: {
      const Vector3 d = p - center;
      const float m2 = d.sqrMagnitude();
      if (m2 <= radius * radius) return p;
      return center + d * (radius / std::sqrt(m2));
    }
    case Kind::Box:
      return ClosestOnBox(*this, p);
    case Kind::Capsule: {
      const Vector3 s = ClosestOnSegment(segA, segB, p);
      const Vector3 d = p - s;
      const float m2 = d.sqrMagnitude();
      if (m2 <= radius * radius) return p;
      return s + d * (radius / std::sqrt(m2));
    }
  }
  return p;
}

// ---- overlap tests ---------------------------------------------------------------

static bool BoundsOverlap(const ColliderShape& a, const ColliderShape& b) {
  return a.boundsMin.x <= b.boundsMax.x && b.boundsMin.x <= a.boundsMax.x && a.boundsMin.y <= b.boundsMax.y &&
         b.boundsMin.y <= a.boundsMax.y && a.boundsMin.z <= b.boundsMax.z && b.boundsMin.z <= a.boundsMax.z;
}

// Sphere and capsule are both "a segment plus a radius" (a sphere's segment is a point).
static void Core(const ColliderShape& s, Vector3& a, Vector3& b) {
  if (s.kind == ColliderShape::Kind::Capsule) {
    a = s.segA;
    b = s.segB;
  } else {
    a = b = s.center;
  }
}

static bool RoundedVsRounded(const ColliderShape& x, const ColliderShape& y) {
  Vector3 xa, xb, ya, yb, cx, cy;
  Core(x, xa, xb);
  Core(y, ya, yb);
  ClosestSegmentSegment(xa, xb, ya, yb, cx, cy);
  const float r = x.radius + y.radius;
  return (cx - cy).sqrMagnitude() <= r * r;
}

static bool RoundedVsBox(const ColliderShape& round, const ColliderShape& box) {
  Vector3 a, b;
  Core(round, a, b);
  // Alternate closest points between the segment and the box; both are convex,
  // so a few rounds settle (exact for a sphere, where a == b).
  Vector3 p = ClosestOnSegment(a, b, box.center);
  Vector3 q = ClosestOnBox(box, p);
  for (int i = 0; i < 3 && !(a == b); ++i) {
    p = ClosestOnSegment(a, b, q);
    q = ClosestOnBox(box, p);
  }
  return (p - q).sqrMagnitude() <= round.radius * round.radius;
}

// Separating-axis test of two oriented boxes (15 axes).
static bool BoxVsBox(const ColliderShape& a, const ColliderShape& b) {
  const Vector3 A[3] = {a.rotation * Vector3::right(), a.rotation * Vector3::up(), a.rotation * Vector3::forward()};
  const Vector3 B[3] = {b.rotation * Vector3::right(), b.rotation * Vector3::up(), b.rotation * Vector3::forward()};
  const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
  const float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Vector3::Dot(A[i], B[j]);
      AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  const Vector3 d = b.center - a.center;
  const float t[3] = {Vector3::Dot(d, A[0]), Vector3::Dot(d, A[1]), Vector3::Dot(d, A[2])};
  for (int i = 0; i < 3; ++i)
    if (std::fabs(t[i]) > ea[i] + eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2]) return false;
  for (int j = 0; j < 3; ++j) {
    const float proj = std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]);
    if (proj > eb[j] + ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j]) return false;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
      const float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  return true;
}

bool ColliderShape::Overlap(const ColliderShape& a, const ColliderShape& b) {
  if (!BoundsOverlap(a, b)) return false;
  if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
    // The crowd's case: what RoundedVsRounded finds for two points, without the segment work.
    const float r = a.radius + b.radius;
    return (a.center - b.center).sqrMagnitude() <= r * r;
  }
  const bool aBox = a.kind == Kind::Box, bBox = b.kind == Kind::Box;
  if (aBox && bBox) return BoxVsBox(a, b);
  if (aBox) return RoundedVsBox(b, a);
  if (bBox) return RoundedVsBox(a, b);
  return RoundedVsRounded(a, b);
}

// ---- downward sphere cast -----------------------------------------------------------

// Height of the centre of a sphere of radius r resting on a sphere at c of radius R,
// above the vertical line through (x, z); false if the line passes beside it.
static bool RestOnSphere(Vector3 c, float R, float x, float z, float r, float& centreY) {
  const float dx = x - c.x, dz = z - c.z, rr = R + r;
  const float h2 = rr * rr - dx * dx - dz * dz;
  if (h2 < 0.0f) return false;
  centreY = c.y + std::sqrt(h2);
  return true;
}

bool ColliderShape::CastSphereDown(Vector3 origin, float r, float& distance, Vector3& point) const {
  float restY = 0.0f;
  switch (kind) {
    case Kind::Sphere:
      if (!RestOnSphere(center, radius, origin.x, origin.z, r, restY)) return false;
      break;
    case Kind::Capsule: {
      // Dropping from above, the sphere meets the upper end first; capsules stand upright.
      const Vector3 top = segA.y > segB.y ? segA : segB;
      if (!RestOnSphere(top, radius, origin.x, origin.z, r, restY)) return false;
      break;
    }
    case Kind::Box: {
      // Boxes are cast against their world bounds (exact for upright boxes turned
      // in steps of 90°, which is how ground and walls are laid).
      const float dx = std::max({boundsMin.x - origin.x, 0.0f, origin.x - boundsMax.x});
      const float dz = std::max({boundsMin.z - origin.z, 0.0f, origin.z - boundsMax.z});
      const float h2 = r * r - dx * dx - dz * dz;
      if (h2 < 0.0f) return false;
      restY = boundsMax.y + std::sqrt(h2);
      break;
    }
  }
  if (origin.y < restY) {
    // Below the resting height: either already touching (contact where it
    // stands) or passed underneath, which is no hit for a downward cast.
    if (!Overlap(Sphere(origin, r), *this)) return false;
    distance = 0.0f;
  } else {
    distance = origin.y - restY;
  }
  const Vector3 at{origin.x, origin.y - distance, origin.z};
  point = ClosestPoint(at);
  if (kind == Kind::Box && point == at) point.y = boundsMax.y;  // centre inside: the top face below it
  return true;
}

}  // namespace platform
