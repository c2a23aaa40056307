/*
 * Builds keyframe lists with ready tangents and evaluates them by finding the segment around t and
 * applying the cubic Hermite basis. The search relies on keys in ascending time, which callers
 * must supply, as nothing here sorts them.
 */
#include "platform/curve/curve.h"

namespace platform {

Curve Curve::Smooth(const std::vector<std::pair<float, float>>& points) {
  std::vector<Keyframe> keys;
  keys.reserve(points.size());
  for (auto& p : points) keys.push_back({p.first, p.second, 0.0f, 0.0f});
  const std::size_t n = keys.size();
  for (std::size_t i = 0; i < n; ++i) {
    float slope = 0.0f;
    if (n >= 2) {
      std::size_t a = i == 0 ? 0 : i - 1;
      std::size_t b = i + 1 >= n ? n - 1 : i + 1;
      float dt = keys[b].time - keys[a].time;
      // Points (0, 0), (1, 2), (4, 4) give the middle key slope 4 / 4 = 1; equal times give 0
      // instead of a division by zero.
      slope = dt != 0.0f ? (keys[b].value - keys[a].value) / dt : 0.0f;
    }
    keys[i].inTangent = keys[i].outTangent = slope;
  }
  return Curve(std::move(keys));
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  float s = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, s, s}, {t1, v1, s, s}});
}

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  std::size_t lo = 0, hi = keys_.size() - 1;
  // Keeps keys_[lo].time <= t < keys_[hi].time, so it ends on the neighbouring pair around t.
  while (hi - lo > 1) {
    std::size_t mid = (lo + hi) / 2;
    (keys_[mid].time <= t ? lo : hi) = mid;
  }
  const Keyframe& a = keys_[lo];
  const Keyframe& b = keys_[hi];
  float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Tangents are value per unit of time; the factor dt below rescales them to the segment's 0..1
  // range.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace platform
