#pragma once
// Rectangle layout of a UI element inside its parent's rectangle (the
// canvas at the root): anchors pick a sub-rectangle of the parent (0..1), the
// pivot is the point of this rectangle that sits at anchoredPosition.
#include "platform/math/vector2.h"
#include "platform/scene/component.h"
#include "platform/ui/screen.h"

namespace platform {

class Canvas;

class UIRect : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};  ///< canvas units from the anchor point to the pivot
  Vector2 sizeDelta{100, 100}; ///< canvas units added to the anchored size

  // Rectangle in canvas units (origin bottom left of the canvas), before scale.
  Rect CanvasRect() const;
  Canvas* canvas() const;
  // Helpers for builders.
  void Stretch(float inset = 0.0f);  ///< fill the parent
  void Place(Vector2 anchor, Vector2 position, Vector2 size);
};

}  // namespace platform
