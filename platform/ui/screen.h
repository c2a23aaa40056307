#pragma once
// The display the game draws on, in pixels, and its safe area (the part not
// covered by notches or rounded corners). Headless runs use 720 x 1280.
#include "platform/math/vector2.h"

namespace platform {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  ///< origin bottom left, y up
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class Screen {
 public:
  static int width() { return state_->width; }
  static int height() { return state_->height; }
  static Rect safeArea() { return state_->safeArea.width > 0 ? state_->safeArea : Rect{0, 0, float(state_->width), float(state_->height)}; }
  static void SetSize(int w, int h) { state_->width = w; state_->height = h; }
  static void SetSafeArea(Rect r) { state_->safeArea = r; }

  // The screen's part of the engine context (platform/engine/engine_context.h).
  struct State {
    int width = 720, height = 1280;
    Rect safeArea{};
  };

 private:
  static State* const state_;
};

}  // namespace platform
