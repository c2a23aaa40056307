#include "world/animation_popup.h"

#include <vector>

#include "platform/scene/game_object.h"
#include "platform/time/time.h"

using namespace platform;

namespace swarmfall {

Curve AnimationPopup::BuiltCurve() {
  // Smooth tangents: each key takes the slope between its neighbours (an end
  // key the slope towards its one neighbour), but a key that is a peak or a
  // dip gets a flat tangent so the curve never swings past it.
  std::vector<Keyframe> keys{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.1f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
  const std::size_t n = keys.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t a = i == 0 ? 0 : i - 1;
    std::size_t b = i + 1 >= n ? n - 1 : i + 1;
    float slope = (keys[b].value - keys[a].value) / (keys[b].time - keys[a].time);
    bool inner = i > 0 && i + 1 < n;
    if (inner) {
      float before = keys[i].value - keys[a].value, after = keys[b].value - keys[i].value;
      if (before * after <= 0.0f) slope = 0.0f;
    }
    keys[i].inTangent = keys[i].outTangent = slope;
  }
  return Curve(std::move(keys));
}

const Curve& AnimationPopup::Built() {
  static const Curve built = BuiltCurve();
  return built;
}

void AnimationPopup::Awake() {
  tr = transform();
  currentScale = tr->localScale;
}

void AnimationPopup::OnEnable() {
  SetCurve();
  Begin(false, 0.0f);
}

void AnimationPopup::StartPopup(bool reverseRun) {
  SetCurve();
  Begin(reverseRun, reverseRun ? scaleCurve.lastTime() : 0.0f);
}

void AnimationPopup::SetCurve() {
  // Back to the built curve, into the keys the element already holds.
  if (!ownCurve) scaleCurve = Built();
}

void AnimationPopup::Begin(bool reverseRun, float startTime) {
  reverse = reverseRun;
  t = startTime;
  startAnimation = true;
  ApplyScale();
}

void AnimationPopup::ApplyScale() {
  if (tr) tr->localScale = currentScale * scaleCurve.Evaluate(t);
}

void AnimationPopup::LateUpdate() {
  if (!startAnimation) return;
  t += Time::deltaTime() * speed * (reverse ? -1.0f : 1.0f);
  ApplyScale();
  if (reverse ? t <= 0.0f : t >= scaleCurve.lastTime()) startAnimation = false;
}

}  // namespace swarmfall
