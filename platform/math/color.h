/*
 * A small value type for colours with named constants, construction from hex and interpolation.
 * Channels are stored as given, without clamping, and a default Color is opaque white.
 */
#pragma once
#include "platform/math/mathf.h"

namespace platform {

// Linear RGBA colour, each channel 0..1.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  // From 0xRRGGBB (opaque).
  static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
    // Bits above the low 24 are ignored, so alpha comes only from the argument; 0xFF8000 gives r
    // 1, g 128 / 255 = 0.502, b 0.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
  static Color Lerp(Color a, Color b, float t) {
    // Clamped, so t outside 0..1 returns an end colour rather than extrapolating.
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color& o) const = default;
};

}  // namespace platform
