#pragma once
// One seeded generator for the whole run, so a seed replays a run exactly.
// Looks that want variety (which way a body falls, how a crate's pieces fly)
// draw from a second stream of the same seed, LooksRange, so changing or
// dropping a look never shifts what the game draws.
// Each call draws in one fixed order: never put two draws in one expression
// (C++ leaves the order of operands and arguments to the compiler).
#include <cstdint>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  static std::uint64_t seed() { return state_->seed; }
  static int Range(int minInclusive, int maxExclusive);  ///< [a, b); a when b <= a
  static float Range(float minInclusive, float maxInclusive);
  static float value();  ///< [0, 1]
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static std::uint32_t NextUInt();
  static int LooksRange(int minInclusive, int maxExclusive);      ///< the looks' stream, [a, b)
  static float LooksRange(float minInclusive, float maxInclusive);  ///< the looks' stream
  static std::uint64_t draws() { return state_->draws; }

  // The generator's part of the engine context (platform/engine/engine_context.h).
  struct State {
    std::uint64_t stream = 0x853c49e6748fea9bULL;
    std::uint64_t seed = 1;
    std::uint64_t draws = 0;
    std::uint64_t looksStream = 0x2545F4914F6CDD1DULL;
  };

 private:
  static State* const state_;
};

}  // namespace platform
