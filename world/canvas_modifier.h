#pragma once
// Makes a canvas scale from the 720 x 1280 portrait layout: phone-shaped
// screens (aspect up to 0.5 after rounding down to a tenth) keep the full
// width, wider screens such as tablets keep the full height instead.
#include "platform/scene/component.h"

namespace swarmfall {

// Add it after the canvas and its CanvasScaler: it sets them up when created.
class CanvasModifier : public platform::Component {
 public:
  static constexpr float referenceWidth = 720.0f;
  static constexpr float referenceHeight = 1280.0f;

  void Init();
  // 0 (match width) or 1 (match height) for a screen aspect of width / height.
  static float MatchFor(float aspect);

  void Awake() override { Init(); }
  // A resized window or a turned tablet can change the screen's shape: pick the match again.
  void Update() override;

 private:
  float aspect_ = 0.0f;
};

}  // namespace swarmfall
