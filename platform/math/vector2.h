/*
 * Value arithmetic on two floats: the compound operators change the vector in place, the others
 * return a new one. Normalising and clamping treat very short vectors apart, so neither divides by
 * a zero length.
 */
#pragma once
#include <cmath>

namespace platform {

// 2D vector: screen positions, joystick directions, UI sizes.
struct Vector2 {
  float x = 0.0f, y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }

  // Enough for comparing lengths, and it avoids the square root.
  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector2 normalized() const {
    float m = magnitude();
    // Lengths up to 1e-5 give zero, so callers can't count on a unit result; (3, 4) gives (0.6,
    // 0.8).
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.magnitude(); }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float m = v.magnitude();
    // Only ever shortens: (3, 4) limited to 1 becomes (0.6, 0.8). The m > 0 test covers a zero
    // vector with a negative limit.
    return m > maxLength && m > 0.0f ? Vector2{v.x * maxLength / m, v.y * maxLength / m} : v;
  }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison per component, without a tolerance.
  constexpr bool operator==(const Vector2& o) const = default;
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace platform
