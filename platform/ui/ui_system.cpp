#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"

namespace platform {

void UISystem::CollectCanvases(World& world, std::vector<Canvas*>& out) {
  out.clear();
  for (auto& o : world.objects()) {
    if (!o->activeInHierarchy()) continue;
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
}

bool UISystem::VisibleAlpha(const GameObject* obj, float& alpha, bool& interactable) {
  alpha = 1.0f;
  interactable = true;
  for (const Transform* t = &obj->transform; t; t = t->parent()) {
    if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && g->enabled()) {
      alpha *= g->alpha;
      interactable = interactable && g->interactable;
    }
  }
  return alpha > 0.001f;
}

namespace {
// Depth-first in draw order; the last hit is the top-most.
void Walk(Transform* t, Vector2 p, float scale, Button*& hit, bool& blocked, bool root) {
  GameObject* o = t->gameObject();
  if (!o->activeInHierarchy()) return;
  if (!root && o->GetComponent<Canvas>()) return;  // a nested canvas is hit-tested in its own turn, as it is drawn
  if (auto* r = o->GetComponent<UIRect>()) {
    Rect cr = r->CanvasRect();
    Rect px{cr.x * scale, cr.y * scale, cr.width * scale, cr.height * scale};
    if (px.Contains(p)) {
      float a;
      bool inter;
      UISystem::VisibleAlpha(o, a, inter);
      auto* b = o->GetComponent<Button>();
      auto* img = o->GetComponent<Image>();
      if (b && b->enabled() && a > 0.001f) {
        hit = (b->interactable && inter) ? b : nullptr;
        blocked = true;
      } else if (img && img->enabled() && img->raycastTarget && a > 0.001f) {
        hit = nullptr;
        blocked = true;
      }
    }
  }
  for (std::size_t i = 0; i < t->children().size(); ++i) Walk(t->children()[i], p, scale, hit, blocked, false);
}
}  // namespace

Button* UISystem::HitButton(World& world, Vector2 screenPixel, bool& uiBlocked) {
  static std::vector<Canvas*> canvases;
  CollectCanvases(world, canvases);
  Button* hit = nullptr;
  uiBlocked = false;
  for (Canvas* c : canvases) Walk(c->transform(), screenPixel, c->scaleFactor, hit, uiBlocked, true);
  return hit;
}

void UISystem::ProcessPointer(World& world) {
  bool blocked = false;
  if (Input::GetPointerDown()) {
    armed_ = HitButton(world, Input::pointerPosition(), blocked);
    if (armed_) armed_->pressed = true;
    if (armed_ && armed_->onPointerDown) armed_->onPointerDown();
    if (blocked) Input::SetPointerOverUi(true);
  }
  if (Input::GetPointerUp()) {
    Button* up = HitButton(world, Input::pointerPosition(), blocked);
    if (armed_) armed_->pressed = false;
    if (armed_ && armed_->onPointerUp) armed_->onPointerUp();
    if (armed_ && up == armed_ && armed_->onClick) {
      Button* b = armed_;
      armed_ = nullptr;
      b->onClick();
    }
    armed_ = nullptr;
  }
}

bool UISystem::ClickAt(World& world, Vector2 screenPixel) {
  bool blocked = false;
  Button* b = HitButton(world, screenPixel, blocked);
  if (b && b->onClick) {
    b->onClick();
    return true;
  }
  return false;
}

}  // namespace platform
