#pragma once
// A float curve: keys with in/out tangents evaluated as cubic Hermite
// segments; outside the keys the curve holds its first/last value.
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}

  // Keys from (time, value) pairs with smooth tangents (each key's slope is the
  // slope between its neighbours; the end keys take their one segment's slope).
  static Curve Smooth(const std::vector<std::pair<float, float>>& points);
  static Curve Linear(float t0, float v0, float t1, float v1);
  static Curve Constant(float v) { return Curve({{0.0f, v, 0.0f, 0.0f}}); }

  float Evaluate(float t) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  float lastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace platform
