/*
 * Converts the screen's pixel size to canvas units; a factor of zero or below counts as 1.
 */
#include "platform/ui/canvas.h"

#include "platform/ui/screen.h"

namespace platform {

Vector2 Canvas::size() const {
  float s = scaleFactor > 0.0f ? scaleFactor : 1.0f;
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

}  // namespace platform
