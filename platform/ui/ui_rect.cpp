#include "platform/ui/ui_rect.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace platform {

Canvas* UIRect::canvas() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

Rect UIRect::CanvasRect() const {
  Rect parent;
  Transform* p = transform()->parent();
  UIRect* pr = p ? p->gameObject()->GetComponent<UIRect>() : nullptr;
  if (pr) {
    parent = pr->CanvasRect();
  } else if (Canvas* c = canvas()) {
    Vector2 s = c->size();
    parent = {0, 0, s.x, s.y};
  }
  float ax0 = parent.x + parent.width * anchorMin.x, ay0 = parent.y + parent.height * anchorMin.y;
  float ax1 = parent.x + parent.width * anchorMax.x, ay1 = parent.y + parent.height * anchorMax.y;
  float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
  // The pivot sits at the anchor rectangle's pivot point plus anchoredPosition.
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  Vector3 s = transform()->localScale;
  float sw = w * s.x, sh = h * s.y;
  return {px - sw * pivot.x, py - sh * pivot.y, sw, sh};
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
