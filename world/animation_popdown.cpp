#include "world/animation_popdown.h"

#include "platform/scene/game_object.h"
#include "platform/time/time.h"

using namespace platform;

namespace swarmfall {

const Curve& AnimationPopdown::SharedCurve() {
  static const Curve curve = Curve::Smooth({{0.0f, 1.0f}, {0.5f, 1.1f}, {1.0f, 0.0f}});
  return curve;
}

void AnimationPopdown::StartPopdown() {
  if (startAnimation) return;
  t = 0.0f;
  startAnimation = true;
  Wake();
  Transform* tr = transform();
  currentScale = tr->localScale;
  currentPosition = tr->localPosition;
  tr->localScale = currentScale * scaleCurve->Evaluate(0.0f);
}

// A horde's bodies carry one each and almost none is vanishing at a time:
// between pops the frame passes this component by.
void AnimationPopdown::LateUpdate() {
  if (!startAnimation) {
    Sleep();
    return;
  }
  Transform* tr = transform();
  t += Time::deltaTime() * kSpeed;
  tr->localScale = currentScale * scaleCurve->Evaluate(t);
  if (t < 1.0f) return;
  // The scale is left where the curve ended; only the position is put back.
  startAnimation = false;
  tr->localPosition = currentPosition;
  if (deactiveAtEnd) gameObject()->SetActive(false);
}

}  // namespace swarmfall
