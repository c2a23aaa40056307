#pragma once
// Scalar helpers shared by the whole engine.
#include <algorithm>
#include <cmath>

namespace platform {

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Epsilon = 1.17549435e-38f;

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
  static float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
  }
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  // Shortest signed difference between two angles in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
  }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  // The same result on every machine and compiler (the C library's differ in
  // the last bit between the desktop and the browser): game state uses these.
  static float Sin(float radians);
  static float Cos(float radians);
  // Sin and Cos of one angle, to the bit what each gives alone, for the
  // price of one range reduction.
  static void SinCos(float radians, float& sine, float& cosine);
  static float Tan(float radians);
  static float Asin(float x);
  static float Acos(float x);
  static float Atan(float x);
  static float Atan2(float y, float x);
  static float Exp(float x);
  static float Exp2(float x);
  static float Log(float x);
  static float Log2(float x);
  static float Pow(float base, float exponent);
  static float Cbrt(float x);
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
};

}  // namespace platform
