#pragma once
// Rectangle layout of a UI element inside its parent's rectangle (the
// canvas at the root): anchors pick a sub-rectangle of the parent (0..1), the
// pivot is the point of this rectangle that sits at anchoredPosition (plus the
// transform's local x, y). A parent's position and scale carry to its subtree.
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

  // The element as drawn and tapped, in canvas units (origin bottom left of
  // the canvas): its layout rectangle scaled about its pivot by its own scale,
  // then by every parent's scale about the parent's pivot, so a card that pops
  // in or a control that shrinks while pressed takes its whole subtree along.
  // `drawnScale`, when given, receives CanvasScale() on the way.
  Rect CanvasRect(Vector2* drawnScale = nullptr) const;
  // The rectangle laid out inside the parent's layout rectangle, before any scale.
  Rect LayoutRect() const;
  // The scale the element is drawn at: its own times every parent's (x and y).
  Vector2 CanvasScale() const;
  Canvas* canvas() const;
  // Helpers for builders.
  void Stretch(float inset = 0.0f);  ///< fill the parent
  void Place(Vector2 anchor, Vector2 position, Vector2 size);

 private:
  // Canvas point = offset + scale * layout point, for this element's subtree.
  struct Mapping {
    Vector2 scale{1, 1}, offset{};
  };
  void Resolve(Rect& layout, Mapping& toCanvas) const;
};

}  // namespace platform
