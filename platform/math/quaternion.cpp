/*
 * Builds rotations from an axis, Euler angles or a view direction, blends between them, and turns
 * them back into Euler angles. The blends and Angle treat q and -q as the same rotation, and the
 * dot product they use is a cosine of half the turn only for unit quaternions. RotateTowards
 * measures with Angle and then steps with Slerp.
 */
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

#include <cmath>

namespace platform {

// Rotations are built every frame by the hundred (spins, tumbles, Euler
// angles with two of three zero), so the common cases take a short way to
// the same bits: a unit axis divides by a length of exactly 1, and sine and
// cosine share one range reduction.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.sqrMagnitude() == 1.0f ? axis : axis.normalized();
  // A quaternion stores half the turn: 90 degrees about y gives roughly (0, 0.707, 0, 0.707).
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s, c;
  platform::Mathf::SinCos(half, s, c);
  return {n.x * s, n.y * s, n.z * s, c};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // The rightmost factor turns a vector first. eulerAngles relies on this order, so the two must
  // change together.
  return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

// Expects perpendicular unit vectors. Each branch divides by four times a component known to be
// large enough, which keeps the division away from zero.
static Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  // Columns of the rotation matrix are right, up and forward.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // The trace is 4w² - 1, so a positive one means |w| is above 0.5.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    // A half turn about y has diagonal -1, 1, -1 and lands here: s is 4, y is 1 and the rest are
    // 0.
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  // A zero forward has no direction to look in.
  if (f.sqrMagnitude() < 1e-10f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-10f) {
    // Looking straight along `up`: pick any right vector perpendicular to forward.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
    r = Vector3::Cross(f, r);
  }
  // The cross product of two unit vectors is as long as the sine of their angle, so r must be
  // normalised before u is built from it.
  r = r.normalized();
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-10f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  // Flipping the sign of b keeps its rotation but takes the shorter arc.
  if (d < 0.0f) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // Below about 1.8 degrees between the quaternions, the sine divided by further down nears zero,
  // so a normalised straight blend stands in.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float theta = platform::Mathf::Acos(d);
  float s = platform::Mathf::Sin(theta);
  float wa = platform::Mathf::Sin((1.0f - t) * theta) / s, wb = platform::Mathf::Sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fabs(Dot(a, b));
  return d > 0.999999f ? 0.0f : platform::Mathf::Acos(std::fmin(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  // Angle reports turns under about 0.16 degrees as 0, so this avoids dividing by zero and lands
  // exactly on the target.
  if (angle == 0.0f) return to;
  // A limit of 10 degrees on a 40 degree turn gives t = 0.25; a limit beyond the turn stops at the
  // target.
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Rounding just under a full turn, such as 359.99995, reads as 0; -90 has already become 270.
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = normalized();
  // Rotation matrix entries needed for the z-x-y order.
  float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  float m20 = 2.0f * (q.x * q.z - q.w * q.y);
  // Rounding can push the sine slightly past 1, where Asin would return NaN.
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex = platform::Mathf::Asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    ey = platform::Mathf::Atan2(m02, m22);
    ez = platform::Mathf::Atan2(m10, m11);
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis and can't be told apart, so
    // y takes the whole turn and z is 0.
    ey = platform::Mathf::Atan2(-m20, m00);
    ez = 0.0f;
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

}  // namespace platform
