/*
 * Reads a level's strength multipliers from content and scales them by completed loops. The
 * kFactors table drives reading, bounds and scaling alike, so a field left out of it would stay at
 * 1 in every result.
 */
#include "session/enemy_strength.h"

#include <algorithm>
#include <cstdio>

#include "platform/resources/resources.h"

using namespace platform;

namespace swarmfall {

namespace {

// A factor of a level's strength: optional, within lo..hi.
float Factor(const ContentReader& in, const char* key, float fallback, float lo, float hi) {
  const float f = in.Float(key, fallback);
  // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
  if (!(f >= lo && f <= hi)) {
    char range[64];
    std::snprintf(range, sizeof range, "a factor %g .. %g", static_cast<double>(lo), static_cast<double>(hi));
    in.Fail(key, range);
  }
  return f;
}

// Each factor: its key, the level's bounds and the most a loop may add.
struct FactorField {
  const char* key;
  float EnemyStrength::*field;
  float lo, hi, perLoopHi;
};
constexpr FactorField kFactors[] = {
    {"health", &EnemyStrength::health, 0.01f, 1000.0f, 10.0f},
    {"damage", &EnemyStrength::damage, 0.0f, 1000.0f, 10.0f},
    {"speed", &EnemyStrength::speed, 0.1f, 5.0f, 1.0f},
    {"bossHealth", &EnemyStrength::bossHealth, 0.01f, 1000.0f, 10.0f},
    {"density", &EnemyStrength::density, 0.01f, 100.0f, 10.0f},
};

}  // namespace

EnemyStrength EnemyStrength::Read(const ContentReader& in) {
  EnemyStrength s;
  for (const FactorField& f : kFactors) s.*f.field = Factor(in, f.key, 1.0f, f.lo, f.hi);
  return s;
}

EnemyStrength EnemyStrength::ReadPerLoop(const ContentReader& in) {
  EnemyStrength s;
  // The lower bound of 0 rules out negative steps, which would weaken enemies with each loop.
  for (const FactorField& f : kFactors) s.*f.field = Factor(in, f.key, 0.0f, 0.0f, f.perLoopHi);
  return s;
}

EnemyStrength EnemyStrength::AfterLoops(const EnemyStrength& perLoop, int loops) const {
  // A negative count is treated as no loops, which leaves the factors unchanged.
  const float n = static_cast<float>(std::max(0, loops));
  EnemyStrength s;
  // Growth is linear, not compounded: health 2 with step 0.5 after 3 loops gives 2 * (1 + 1.5) =
  // 5. The product is not held to the level's upper bound.
  for (const FactorField& f : kFactors) s.*f.field = this->*f.field * (1.0f + n * (perLoop.*f.field));
  return s;
}

}  // namespace swarmfall
