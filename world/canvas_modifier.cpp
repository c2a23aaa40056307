/*
 * Fits a canvas to the screen's shape. Init points the canvas at the main camera, configures the
 * scaler and remembers the aspect it used; Update compares that with the current one and runs Init
 * again when they differ.
 */
#include "world/canvas_modifier.h"

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/screen.h"

using namespace platform;

namespace swarmfall {

namespace {
// Without a main camera the screen's own ratio serves, and a zero height gives 1 instead of a
// division by zero.
float MainAspect() {
  if (const Camera* cam = Camera::main()) return cam->aspect();
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
}
}  // namespace

float CanvasModifier::MatchFor(float aspect) {
  // Rounded down to a tenth, so 9:16 (0.5625) still counts as a phone.
  float rounded = std::floor(aspect * 10.0f) / 10.0f;
  // A 3:4 tablet (0.75) rounds to 0.7 and matches height.
  return rounded <= 0.5f ? 0.0f : 1.0f;
}

void CanvasModifier::Init() {
  if (Canvas* canvas = gameObject()->GetComponent<Canvas>()) canvas->worldCamera = Camera::main();
  CanvasScaler* scaler = gameObject()->GetComponent<CanvasScaler>();
  if (!scaler) return;
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  scaler->referenceResolution = {referenceWidth, referenceHeight};
  aspect_ = MainAspect();
  scaler->matchWidthOrHeight = MatchFor(aspect_);
}

void CanvasModifier::Update() {
  if (MainAspect() != aspect_) Init();
}

}  // namespace swarmfall
