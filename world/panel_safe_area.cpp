/*
 * Anchors the object's UIRect to the screen's safe area, once in Awake and again whenever Update
 * finds that the area or the screen size differs from the values last recorded.
 */
#include "world/panel_safe_area.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_rect.h"

using namespace platform;

namespace swarmfall {

void PanelSafeArea::Awake() {
  gameObject()->name = "pan_safeArea";
  Fit();
}

void PanelSafeArea::Update() {
  Rect s = Screen::safeArea();
  if (s.x != applied_.x || s.y != applied_.y || s.width != applied_.width || s.height != applied_.height ||
      Screen::width() != screenW_ || Screen::height() != screenH_)
    Fit();
}

void PanelSafeArea::Fit() {
  UIRect* r = gameObject()->GetComponent<UIRect>();
  // Recorded before the early return, so a missing rect or zero-sized screen is not retried until
  // something changes.
  applied_ = Screen::safeArea();
  screenW_ = Screen::width();
  screenH_ = Screen::height();
  if (!r || screenW_ <= 0 || screenH_ <= 0) return;
  const float w = static_cast<float>(screenW_), h = static_cast<float>(screenH_);
  r->anchorMin = {applied_.x / w, applied_.y / h};
  r->anchorMax = {(applied_.x + applied_.width) / w, (applied_.y + applied_.height) / h};
  r->anchoredPosition = {};
  r->sizeDelta = {};
}

}  // namespace swarmfall
