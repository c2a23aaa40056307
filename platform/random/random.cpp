/*
 * Keeps two PCG32 streams derived from one seed. Game draws go through NextUInt, which counts
 * them. Looks step the other stream and stay uncounted.
 */
#include "platform/math/mathf.h"
#include "platform/random/random.h"

#include <cmath>

namespace platform {

namespace {

// PCG32 (XSH RR): small, fast and good enough for gameplay.
std::uint32_t Pcg32(std::uint64_t& state) {
  std::uint64_t old = state;
  state = old * 6364136223846793005ULL + 1442695040888963407ULL;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask keeps the left shift below 32: at rot 0 it shifts by 0, where a shift of 32 would be
  // undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int IntIn(std::uint32_t u, int a, int b) {
  if (b <= a) return a;
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  return a + static_cast<int>(u % span);
}

float Unit(std::uint32_t u) { return static_cast<float>(u) / 4294967295.0f; }

}  // namespace

void Random::InitState(std::uint64_t seed) {
  state_->seed = seed;
  state_->stream = seed * 0x9E3779B97F4A7C15ULL + 0x853c49e6748fea9bULL;
  state_->looksStream = seed * 0xD1B54A32D192ED03ULL + 0x2545F4914F6CDD1DULL;
  state_->draws = 0;
  // One draw from each stream mixes the seed in; this one counts, so draws() reads 1 afterwards.
  NextUInt();
  Pcg32(state_->looksStream);
}

std::uint32_t Random::NextUInt() {
  ++state_->draws;
  return Pcg32(state_->stream);
}

// An empty range returns a without drawing, so the stream and the count stay put.
int Random::Range(int a, int b) { return b <= a ? a : IntIn(NextUInt(), a, b); }

float Random::value() { return Unit(NextUInt()); }

int Random::LooksRange(int a, int b) { return b <= a ? a : IntIn(Pcg32(state_->looksStream), a, b); }

float Random::LooksRange(float a, float b) { return a + (b - a) * Unit(Pcg32(state_->looksStream)); }

float Random::Range(float a, float b) { return a + (b - a) * value(); }

Vector2 Random::insideUnitCircle() {
  float angle = value() * 2.0f * Mathf::PI;
  // The square root spreads points evenly by area: 0.25 becomes radius 0.5, which encloses a
  // quarter of the disc.
  float r = std::sqrt(value());
  return {platform::Mathf::Cos(angle) * r, platform::Mathf::Sin(angle) * r};
}

Vector3 Random::onUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float angle = value() * 2.0f * Mathf::PI;
  float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return {platform::Mathf::Cos(angle) * r, platform::Mathf::Sin(angle) * r, z};
}

Vector3 Random::insideUnitSphere() {
  const Vector3 direction = onUnitSphere();
  // A cube root does the same for volume: 0.125 becomes radius 0.5.
  return direction * platform::Mathf::Cbrt(value());
}

}  // namespace platform
