#pragma once
// Grows a panel element in whenever it is shown: its scale follows a short
// curve that overshoots to 110 % and settles at full size in 0.25 s. Controls
// and clip events can also run it backwards to shrink the element away.
#include "platform/curve/curve.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {
class Transform;
}

namespace swarmfall {

// Add it after the element has its resting scale: the scale is taken when the
// popup is created.
class AnimationPopup : public platform::Component {
 public:
  platform::Transform* tr = nullptr;
  platform::Vector3 currentScale{1, 1, 1};  ///< the element's resting scale, taken when it is created
  bool reverse = false;
  bool startAnimation = false;              ///< running
  float t = 0.0f;                           ///< curve time; runs 4x game time
  bool ownCurve = false;                    ///< keep the designer's scaleCurve as it is
  platform::Curve scaleCurve = Built();  ///< made with the element, so showing it never allocates

  static constexpr float speed = 4.0f;      ///< curve time per second of game time

  void StartPopup(bool reverse);
  // The built curve: (0, 0), (0.5, 1.1), (1, 1) with smooth tangents that stay
  // flat at the overshoot, so 110 % is the largest size reached.
  static platform::Curve BuiltCurve();
  // The built curve made once for every popup (with the first one, at load).
  static const platform::Curve& Built();

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void SetCurve();
  void Begin(bool reverse, float startTime);
  void ApplyScale();
};

}  // namespace swarmfall
