#pragma once
// The quadratic arc every flying thing follows: a is the start, c the end and
// b the control point that lifts the arc.
#include "platform/math/vector3.h"

namespace swarmfall {

class CurveManager {
 public:
  // t is clamped to 0..1, so a flight never overshoots its end.
  static platform::Vector3 Curve(platform::Vector3 a, platform::Vector3 b, platform::Vector3 c, float t);
  static platform::Vector3 CurveUnclamped(platform::Vector3 a, platform::Vector3 b, platform::Vector3 c, float t);
};

}  // namespace swarmfall
