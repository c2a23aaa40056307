/*
 * Keeps one static generator whose successive 32-bit draws feed the ranges, floats and random
 * points below. A seed therefore replays a run only if the calls come in the same order. InitState
 * sets the state and discards one output, with the draw count back at zero before that step.
 */
#include "platform/random/random.h"

#include <cmath>

namespace platform {

void Random::InitState(std::uint64_t seed) {
  seed_ = seed;
  state_ = seed * 0x9E3779B97F4A7C15ULL + 0x853c49e6748fea9bULL;
  draws_ = 0;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  // PCG32 (XSH RR): small, fast and good enough for gameplay.
  ++draws_;
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // Masking with 31 keeps the shift legal when rot is 0: 32 becomes 0, not a full-width shift.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int a, int b) {
  // An empty range makes no draw, so the sequence does not advance.
  if (b <= a) return a;
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  return a + static_cast<int>(NextUInt() % span);
}

float Random::value() { return static_cast<float>(NextUInt()) / 4294967295.0f; }

float Random::Range(float a, float b) { return a + (b - a) * value(); }

Vector2 Random::insideUnitCircle() {
  float angle = value() * 2.0f * Mathf::PI;
  // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5.
  float r = std::sqrt(value());
  return {std::cos(angle) * r, std::sin(angle) * r};
}

Vector3 Random::onUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float angle = value() * 2.0f * Mathf::PI;
  float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return {std::cos(angle) * r, std::sin(angle) * r, z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

}  // namespace platform
