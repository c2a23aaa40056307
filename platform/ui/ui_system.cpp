#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"

namespace platform {

namespace {
// Every object's canvas, in the objects' order, found by a walk over the
// whole scene (asking each object for one) only when the scene's objects or
// components changed: a load, an object made or freed, a component added.
struct SceneCanvases {
  std::uint64_t world = 0, objectsMade = 0, componentsMade = 0;
  std::size_t objects = 0;
  std::vector<Canvas*> all;

  const std::vector<Canvas*>& Of(const World& w) {
    if (w.serial() == world && w.objectsMade() == objectsMade && w.componentsMade() == componentsMade &&
        w.objectCount() == objects)
      return all;
    all.clear();
    for (auto& o : w.objects())
      if (auto* c = o->GetComponent<Canvas>()) all.push_back(c);
    world = w.serial();
    objectsMade = w.objectsMade();
    componentsMade = w.componentsMade();
    objects = w.objectCount();
    return all;
  }
};
}  // namespace

void UISystem::CollectCanvases(World& world, std::vector<Canvas*>& out) {
  static SceneCanvases scene;
  out.clear();
  for (Canvas* c : scene.Of(world))
    if (c->gameObject()->activeInHierarchy() && c->enabled()) out.push_back(c);
  // By sort order, equal orders as found. A handful of canvases: an insertion
  // sort, which (unlike std::stable_sort's buffer) allocates nothing.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    std::size_t j = i;
    for (; j > 0 && c->sortOrder < out[j - 1]->sortOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

bool UISystem::VisibleAlpha(const GameObject* obj, float& alpha, bool& interactable) {
  alpha = 1.0f;
  interactable = true;
  // Starts at the object itself, so its own group counts; two nested groups at 0.5 give 0.25.
  // Disabled groups are passed over.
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
void Walk(Transform* t, Vector2 p, float scale, Button*& hit, InputField*& field, bool& blocked, bool root) {
  GameObject* o = t->gameObject();
  if (!o->activeInHierarchy()) return;
  if (!root && o->GetComponent<Canvas>()) return;  // a nested canvas is hit-tested in its own turn, as it is drawn
  if (auto* r = o->GetComponent<UIRect>()) {
    Rect cr = r->CanvasRect();
    // The canvas rectangle becomes screen pixels: x 100 and width 50 at scale 2 cover 200 to 300.
    Rect px{cr.x * scale, cr.y * scale, cr.width * scale, cr.height * scale};
    if (px.Contains(p)) {
      float a;
      bool inter;
      UISystem::VisibleAlpha(o, a, inter);
      auto* b = o->GetComponent<Button>();
      auto* img = o->GetComponent<Image>();
      auto* f = o->GetComponent<InputField>();
      if (b && b->enabled() && a > 0.001f) {
        // A button that cannot be used still replaces the earlier hit with null, so the tap does
        // not fall through to a button below it.
        hit = (b->interactable && inter) ? b : nullptr;
        field = nullptr;
        blocked = true;
      } else if (f && f->enabled() && a > 0.001f) {
        hit = nullptr;
        field = inter ? f : nullptr;
        blocked = true;
      } else if (img && img->enabled() && img->raycastTarget && a > 0.001f) {
        hit = nullptr;
        field = nullptr;
        blocked = true;
      }
    }
  }
  // Children are visited even when the point misses this rectangle, because they may reach outside
  // it.
  for (std::size_t i = 0; i < t->children().size(); ++i) Walk(t->children()[i], p, scale, hit, field, blocked, false);
}
}  // namespace

Button* UISystem::HitButton(World& world, Vector2 screenPixel, bool& uiBlocked, InputField** fieldHit) {
  // Kept between calls so that its storage is reused.
  static std::vector<Canvas*> canvases;
  CollectCanvases(world, canvases);
  Button* hit = nullptr;
  InputField* field = nullptr;
  uiBlocked = false;
  // The hit state carries over from canvas to canvas, so a higher sort order overrides a lower
  // one.
  for (Canvas* c : canvases) Walk(c->transform(), screenPixel, c->scaleFactor, hit, field, uiBlocked, true);
  if (fieldHit) *fieldHit = field;
  return hit;
}

void UISystem::Focus(InputField* field) {
  if (focused_ == field) return;
  if (focused_) focused_->Focus(false);
  focused_ = field;
  if (focused_) focused_->Focus(true);
}

void UISystem::ProcessPointer(World& world) {
  bool blocked = false;
  // A field that went away (hidden with its panel) or lost the focus by Enter lets go of it.
  if (focused_ && (!focused_->focused || !focused_->gameObject()->activeInHierarchy() || !focused_->enabled())) {
    InputField* gone = focused_;
    // Cleared before the call, so an onEndEdit callback run from it finds no focused field here.
    focused_ = nullptr;
    gone->Focus(false);
  }
  if (Input::GetPointerDown()) {
    InputField* field = nullptr;
    armed_ = HitButton(world, Input::pointerPosition(), blocked, &field);
    // A press that hits no field passes null, which takes the focus away.
    Focus(field);
    if (armed_) armed_->pressed = true;
    if (armed_ && armed_->onPointerDown) armed_->onPointerDown();
    if (blocked) Input::SetPointerOverUi(true);
  }
  if (Input::GetPointerUp()) {
    // The release is hit-tested anew; sliding off the button ends the press without a click.
    Button* up = HitButton(world, Input::pointerPosition(), blocked);
    if (armed_) armed_->pressed = false;
    if (armed_ && armed_->onPointerUp) armed_->onPointerUp();
    if (armed_ && up == armed_ && armed_->onClick) {
      Button* b = armed_;
      // Disarmed before the callback, so code run by the click finds no armed button.
      armed_ = nullptr;
      b->onClick();
    }
    armed_ = nullptr;
  }
  if (focused_ && !Input::inputString().empty()) {
    InputField* f = focused_;
    f->Type(Input::inputString());
    // The comparison with f matters because callbacks run by Type may already have changed
    // focused_.
    if (!f->focused && focused_ == f) focused_ = nullptr;  // Enter ended the edit
  }
  Input::SetTextInputWanted(focused_ != nullptr);
}

// Leaves the armed button and the focus alone and skips the press and release callbacks. A button
// without onClick gives false.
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
