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
};

}  // namespace platform
