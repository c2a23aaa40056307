/*
 * Turns anchors, pivot, offsets and scales into rectangles on the canvas. Resolve does the work by
 * recursing up the parents, and the public queries each run it afresh and keep a part of the
 * result. Nothing is cached, so a changed field shows in the next query, at a cost that grows with
 * depth.
 */
#include "platform/ui/ui_rect.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace platform {

Canvas* UIRect::canvas() const {
  // The search starts at the element's own object, so a canvas beside this UIRect is found first.
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

void UIRect::Resolve(Rect& layout, Mapping& toCanvas) const {
  Rect parent;
  Mapping parentMap;
  Transform* p = transform()->parent();
  UIRect* pr = p ? p->gameObject()->GetComponent<UIRect>() : nullptr;
  // A parent without a UIRect ends the recursion, and the whole canvas then serves as the parent
  // rectangle. With no canvas either, the default Rect stands.
  if (pr) {
    pr->Resolve(parent, parentMap);
  } else if (Canvas* c = canvas()) {
    Vector2 s = c->size();
    parent = {0, 0, s.x, s.y};
  }
  float ax0 = parent.x + parent.width * anchorMin.x, ay0 = parent.y + parent.height * anchorMin.y;
  float ax1 = parent.x + parent.width * anchorMax.x, ay1 = parent.y + parent.height * anchorMax.y;
  // Stretched anchors in a parent 400 wide with a sizeDelta of -20 give 380; equal anchors leave
  // just sizeDelta.
  float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
  // The pivot sits at the anchor rectangle's pivot point plus anchoredPosition,
  // moved by the transform's own local position (an animation's nudge).
  const Vector3& nudge = transform()->localPosition;
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x + nudge.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y + nudge.y;
  layout = {px - w * pivot.x, py - h * pivot.y, w, h};
  // Own scale about the pivot, then the parent's mapping.
  Vector3 s = transform()->localScale;
  toCanvas.scale = {parentMap.scale.x * s.x, parentMap.scale.y * s.y};
  // The offset keeps the pivot in place: with an identity parent map, pivot 100 and scale 0.5 give
  // offset 50, and 50 + 0.5 * 100 is 100 again.
  toCanvas.offset = {parentMap.offset.x + parentMap.scale.x * px * (1.0f - s.x),
                     parentMap.offset.y + parentMap.scale.y * py * (1.0f - s.y)};
}

Rect UIRect::LayoutRect() const {
  Rect layout;
  Mapping m;
  Resolve(layout, m);
  return layout;
}

Rect UIRect::CanvasRect(Vector2* drawnScale) const {
  Rect layout;
  Mapping m;
  Resolve(layout, m);
  if (drawnScale) *drawnScale = m.scale;
  float x0 = m.offset.x + m.scale.x * layout.x, x1 = x0 + m.scale.x * layout.width;
  float y0 = m.offset.y + m.scale.y * layout.y, y1 = y0 + m.scale.y * layout.height;
  // A mirrored (negative) scale still gives a rectangle with a positive size.
  return {x0 < x1 ? x0 : x1, y0 < y1 ? y0 : y1, x0 < x1 ? x1 - x0 : x0 - x1, y0 < y1 ? y1 - y0 : y0 - y1};
}

Vector2 UIRect::CanvasScale() const {
  Rect layout;
  Mapping m;
  Resolve(layout, m);
  return m.scale;
}

void UIRect::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {};
  sizeDelta = {-2 * inset, -2 * inset};
}

void UIRect::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = anchor;
  pivot = {0.5f, 0.5f};
  anchoredPosition = position;
  sizeDelta = size;
}

}  // namespace platform
