#pragma once
// A quick shrink-away for objects that vanish: a small swell, then down to
// nothing over a quarter of a second, after every other per-frame step.
#include "platform/curve/curve.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace swarmfall {

class AnimationPopdown : public platform::Component {
 public:
  bool deactiveAtEnd = true;        ///< hide the object when the animation ends
  // The swell-and-shrink keys, the same at every start and for every object,
  // so one curve made before play serves them all and a death in the horde
  // never touches the heap.
  const platform::Curve* scaleCurve = &SharedCurve();
  platform::Vector3 currentScale{1, 1, 1};  ///< local scale captured at start
  platform::Vector3 currentPosition{};      ///< local position captured at start
  bool startAnimation = false;      ///< running; set by StartPopdown
  float t = 0.0f;                   ///< 0..1 animation time
  platform::Vector3 center{};       ///< kept with the component; the animation does not read it

  static constexpr float kSpeed = 4.0f;  ///< animation time per second: 0.25 s in all

  static const platform::Curve& SharedCurve();  ///< (0, 1), (0.5, 1.1), (1, 0), smooth

  void StartPopdown();
  void LateUpdate() override;
};

}  // namespace swarmfall
