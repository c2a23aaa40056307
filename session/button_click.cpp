/*
 * Turns pointer events into one callback plus a press animation: the handlers only set flags and
 * may fire the callback, while LateUpdate moves the scale towards its target using unscaled time,
 * so it also runs while game time is stopped.
 */
#include "session/button_click.h"

#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_elements.h"
#include "session/vibration.h"

using namespace platform;

namespace swarmfall {

void ButtonClick::Awake() {
  Button* b = gameObject()->GetComponent<Button>();
  if (!b) b = gameObject()->AddComponent<Button>();
  b->onPointerDown = [this] { OnPointerDown(); };
  b->onPointerUp = [this] { OnPointerUp(); };
  b->onClick = [this] { OnPointerClick(); };
}

void ButtonClick::OnEnable() { firstDown = false; }

void ButtonClick::Start() { tr = transform(); }

void ButtonClick::OnPointerDown() {
  if (!tr) tr = transform();
  // A second press can land mid-animation, so the resting scale is not read again until the next
  // enable.
  if (!firstDown) {
    currentScale = tr->localScale;
    firstDown = true;
  }
  startAnimate = true;
  animateUp = false;
  releasePending_ = false;
  pressFrame_ = Time::frameCount();
  if (callOnHold) Fire();
}

void ButtonClick::OnPointerUp() {
  // Pointer edges are handled before the frame runs; a release in the same
  // batch as its press waits until the press has been drawn once.
  if (pressFrame_ == Time::frameCount()) releasePending_ = true;
  else animateUp = true;
}

void ButtonClick::OnPointerClick() {
  if (!callOnHold) Fire();
}

void ButtonClick::Fire() {
  if (singleClick && _clickedOnce) return;
  // Set before the callback runs, so a callback that leads back here cannot fire twice.
  if (singleClick) _clickedOnce = true;
  if (onClick) onClick();
  Vibration::Haptic(Vibration::HapticTypes::LightImpact);
}

void ButtonClick::LateUpdate() {
  if (!startAnimate || !tr) return;
  Vector3 target = animateUp ? currentScale : currentScale * kPressedScale;
  tr->localScale = Vector3::MoveTowards(tr->localScale, target, kSpeed * Time::unscaledDeltaTime());
  // Checked after the step, so this frame still shrinks and growth starts in the next.
  if (releasePending_) {
    releasePending_ = false;
    animateUp = true;
    return;
  }
  // Compares squared lengths: 1e-10 means within about 0.00001 of rest.
  if (animateUp && (tr->localScale - currentScale).sqrMagnitude() < 9.99999944e-11f) startAnimate = false;
}

}  // namespace swarmfall
