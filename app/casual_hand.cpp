#include "platform/math/mathf.h"
#include "app/casual_hand.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace swarmfall {

Vector2 CasualHand::Seen() const {
  // The newest wish that is at least kReaction old.
  const float by = clock_ - kReaction;
  const Sample* best = nullptr;
  for (const Sample& s : history_)
    if (s.at >= 0.0f && s.at <= by && (!best || s.at > best->at)) best = &s;
  return best ? best->wish : Vector2{};
}

void CasualHand::Look() {
  aim_ = Seen();
  nextLook_ = clock_ + kLook * dice_.Range(0.6f, 1.4f);
  // The aim's error walks: a little more or less off at every look.
  driftGoal_ = std::clamp(driftGoal_ + dice_.Range(-0.3f, 0.3f), -kMaxDrift, kMaxDrift);
  tilt_ = dice_.Range(kMinTilt, kMaxTilt);
}

Vector2 CasualHand::Move(Vector2 wish, float dt) {
  if (dt <= 0.0f) return stick_;
  clock_ += dt;
  history_[next_] = {clock_, wish};
  next_ = (next_ + 1) % kHistory;
  if (clock_ >= nextLook_) Look();
  drift_ += (driftGoal_ - drift_) * std::min(1.0f, dt * 2.0f);
  const float c = platform::Mathf::Cos(drift_), s = platform::Mathf::Sin(drift_);
  // A short wish (a slow step, holding still) stays short; a full one reaches tilt_.
  const float length = std::min(aim_.magnitude(), 1.0f) * tilt_;
  Vector2 goal = Vector2{aim_.x * c - aim_.y * s, aim_.x * s + aim_.y * c};
  const float m = goal.magnitude();
  goal = m > 1e-4f ? goal * (length / m) : Vector2{};
  stick_ = stick_ + (goal - stick_) * std::min(1.0f, dt * kThumbRate);
  return stick_;
}

}  // namespace swarmfall
