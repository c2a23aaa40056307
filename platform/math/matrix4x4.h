/*
 * Builds the matrices that take a point from an object's space to clip space, and applies them to
 * column vectors. A product applies its right factor first, so the whole chain reads Perspective *
 * View * TRS. MultiplyPoint then does the divide by w that a projection needs.
 */
#pragma once
// Column-major 4x4 matrix for cameras and drawing (m[col * 4 + row]).
#include <cmath>

#include "platform/math/quaternion.h"
#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

namespace platform {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
};

struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 o;
    // Each column is an axis scaled first and rotated after, so a non-uniform scale follows the
    // object's own axes. Translation sits in the last column and is affected by neither.
    Vector3 cx = r * Vector3{s.x, 0, 0}, cy = r * Vector3{0, s.y, 0}, cz = r * Vector3{0, 0, s.z};
    o.m[0] = cx.x; o.m[1] = cx.y; o.m[2] = cx.z; o.m[3] = 0;
    o.m[4] = cy.x; o.m[5] = cy.y; o.m[6] = cy.z; o.m[7] = 0;
    o.m[8] = cz.x; o.m[9] = cz.y; o.m[10] = cz.z; o.m[11] = 0;
    o.m[12] = t.x; o.m[13] = t.y; o.m[14] = t.z; o.m[15] = 1;
    return o;
  }
  // Left-handed view: camera looks along its +z.
  static Matrix4x4 View(Vector3 eye, Quaternion rot) {
    Vector3 r = rot * Vector3::right(), u = rot * Vector3::up(), f = rot * Vector3::forward();
    Matrix4x4 o;
    // The camera's axes form the rows, which inverts the rotation by transposing it; this holds
    // only for a unit rot. The last column brings the eye to the origin.
    o.at(0, 0) = r.x; o.at(0, 1) = r.y; o.at(0, 2) = r.z; o.at(0, 3) = -Vector3::Dot(r, eye);
    o.at(1, 0) = u.x; o.at(1, 1) = u.y; o.at(1, 2) = u.z; o.at(1, 3) = -Vector3::Dot(u, eye);
    o.at(2, 0) = f.x; o.at(2, 1) = f.y; o.at(2, 2) = f.z; o.at(2, 3) = -Vector3::Dot(f, eye);
    o.at(3, 0) = 0; o.at(3, 1) = 0; o.at(3, 2) = 0; o.at(3, 3) = 1;
    return o;
  }
  // Perspective projection to clip space with depth -1..1 (view z forward positive).
  static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    Matrix4x4 o;
    float f = 1.0f / platform::Mathf::Tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    // Clears the default identity: a 1 left at (3, 3) would make w equal z + 1.
    for (float& v : o.m) v = 0;
    o.at(0, 0) = f / aspect;
    o.at(1, 1) = f;
    // With zNear 1 and zFar 3 these two entries are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3
    // gives 3 / 3 = 1.
    o.at(2, 2) = (zFar + zNear) / (zFar - zNear);
    o.at(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    o.at(3, 2) = 1.0f;
    return o;
  }
  Matrix4x4 operator*(const Matrix4x4& b) const {
    Matrix4x4 o;
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(r, k) * b.at(k, c);
        o.at(r, c) = s;
      }
    return o;
  }
  Vector4 operator*(Vector4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
  }
  Vector3 MultiplyPoint(Vector3 p) const {
    Vector4 r = (*this) * Vector4{p.x, p.y, p.z, 1.0f};
    // A point with w of 0 has no finite projection, so it comes back undivided.
    return r.w != 0.0f ? Vector3{r.x / r.w, r.y / r.w, r.z / r.w} : Vector3{r.x, r.y, r.z};
  }
};

}  // namespace platform
