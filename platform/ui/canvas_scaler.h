#pragma once
// Keeps a canvas's scaleFactor in step with the screen: a constant factor, or
// a factor derived from a reference resolution (match width, height, or a
// blend of both in log space, or expand / shrink to fit).
#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace platform {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;                    ///< constant mode: screen pixels per canvas unit, > 0
  Vector2 referenceResolution{720, 1280};      ///< canvas units the layout was designed for
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;             ///< 0 = match width .. 1 = match height

  // The factor for a screen of the given pixel size.
  float FactorFor(float screenWidth, float screenHeight) const;
  // Writes the factor for the current screen into the canvas on this object.
  void Handle();

  void OnEnable() override { Handle(); }
  void Update() override { Handle(); }

 private:
  // What the factor was last worked out from, and the factor: the screen
  // and the settings change seldom, and the log-space blend costs a
  // logarithm and a power each frame otherwise.
  struct Inputs {
    float screenWidth, screenHeight, scaleFactor, referenceX, referenceY, match;
    int mode, matchMode;
  };
  Inputs last_{};
  float lastFactor_ = 0.0f;
  bool known_ = false;
};

}  // namespace platform
