/*
 * Works out how many screen pixels one canvas unit takes and writes that into the canvas on the
 * same object. Handle runs on enabling and on every update, but calls FactorFor only when the
 * screen size or a setting has changed.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen.h"

namespace platform {

float CanvasScaler::FactorFor(float screenWidth, float screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  // Sizes of zero or less would break the divisions or the logarithms below.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0.0f || screenHeight <= 0.0f)
    return 1.0f;
  float w = screenWidth / referenceResolution.x;
  float h = screenHeight / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(w, h);
    case ScreenMatchMode::Shrink: return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Blending in log space keeps a half-way match symmetric: twice as wide and
  // half as high gives 1, not 1.25.
  float logW = platform::Mathf::Log2(w), logH = platform::Mathf::Log2(h);
  // For w = 2 and h = 1, a match of 0 gives 2, 1 gives 1, and 0.5 gives about 1.41.
  return platform::Mathf::Exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(matchWidthOrHeight)));
}

void CanvasScaler::Handle() {
  Canvas* canvas = gameObject()->GetComponent<Canvas>();
  if (!canvas) return;
  if (uiScaleMode == ScaleMode::ScaleWithScreenSize) canvas->referenceResolution = referenceResolution;
  // Inputs holds only floats and ints, with no padding expected; padding bytes would make the
  // memcmp below unreliable.
  const Inputs now{static_cast<float>(Screen::width()),
                   static_cast<float>(Screen::height()),
                   scaleFactor,
                   referenceResolution.x,
                   referenceResolution.y,
                   matchWidthOrHeight,
                   static_cast<int>(uiScaleMode),
                   static_cast<int>(screenMatchMode)};
  // Compared bit for bit: the same inputs give the same factor to the bit.
  if (!known_ || std::memcmp(&now, &last_, sizeof now) != 0) {
    lastFactor_ = FactorFor(now.screenWidth, now.screenHeight);
    last_ = now;
    known_ = true;
  }
  // Written even when nothing changed, so a value set on the canvas elsewhere does not last.
  canvas->scaleFactor = lastFactor_;
}

}  // namespace platform
