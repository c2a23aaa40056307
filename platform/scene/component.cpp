/*
 * Switches a component on and off, puts it to sleep, and starts its delayed calls and routines.
 * The flags kept here decide which hook runs, while the queues belong to the world, so the
 * component must be attached to an object before most of these calls.
 */
#include "platform/scene/component.h"

#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace platform {

World* Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // On an inactive object only the flag changes; GameObject::Activate reads it later and runs the
  // hooks.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  if (e) {
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    // Awake may itself have switched the component off, or off and on again, so both flags are
    // read afresh to keep OnEnable from running twice.
    if (!enabledCalled_ && enabled_) {
      enabledCalled_ = true;
      OnEnable();
    }
    world()->QueueStart(this);
  } else {
    Wake();
    if (enabledCalled_) {
      enabledCalled_ = false;
      OnDisable();
    }
  }
}

void Component::Sleep() {
  if (asleep_ || !isActiveAndEnabled()) return;  // one switched off has nothing to sleep through
  asleep_ = true;
  if (gameObject_) world()->MarkAsleep(this, true);
}

void Component::Wake() {
  if (!asleep_) return;
  asleep_ = false;
  if (gameObject_) world()->MarkAsleep(this, false);
}

void Component::Invoke(std::string_view name, float delay, std::function<void()> fn) {
  world()->AddInvoke(this, name, delay, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { world()->CancelInvokes(this, name, false); }

void Component::CancelInvoke() { world()->CancelInvokes(this, {}, true); }

bool Component::IsInvoking(std::string_view name) const { return world()->HasInvoke(this, name); }

RoutineId Component::StartRoutine(Routine r) {
  if (!gameObject_->activeInHierarchy()) {
    // As on every engine of this kind: an inactive object cannot run routines.
    Log::Warning("routine not started: object '" + gameObject_->name + "' is inactive");
    // The refused routine's frame is destroyed with r, its body never entered, because routines
    // begin suspended.
    return 0;
  }
  return world()->StartRoutine(this, std::move(r));
}

void Component::StopRoutine(RoutineId id) { world()->StopRoutine(id); }

void Component::StopAllRoutines() { world()->StopRoutinesOf(this); }

}  // namespace platform
