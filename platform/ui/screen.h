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
  static int width() { return width_; }
  static int height() { return height_; }
  static Rect safeArea() { return safeArea_.width > 0 ? safeArea_ : Rect{0, 0, float(width_), float(height_)}; }
  static void SetSize(int w, int h) { width_ = w; height_ = h; }
  static void SetSafeArea(Rect r) { safeArea_ = r; }

 private:
  static inline int width_ = 720, height_ = 1280;
  static inline Rect safeArea_{};
};

}  // namespace platform
