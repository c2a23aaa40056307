/*
 * Evaluates a quadratic Bezier arc by blending two linear blends.
 */
#include "world/curve_manager.h"

#include <algorithm>

using namespace platform;

namespace swarmfall {

Vector3 CurveManager::Curve(Vector3 a, Vector3 b, Vector3 c, float t) {
  return CurveUnclamped(a, b, c, std::clamp(t, 0.0f, 1.0f));
}

// At t = 0.5 the result is a/4 + b/2 + c/4, so the arc bends towards b without reaching it.
Vector3 CurveManager::CurveUnclamped(Vector3 a, Vector3 b, Vector3 c, float t) {
  Vector3 p = a + (b - a) * t;
  Vector3 q = b + (c - b) * t;
  return p + (q - p) * t;
}

}  // namespace swarmfall
