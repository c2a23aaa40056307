#pragma once
// Base of every behaviour attached to a scene object.
//
// Life cycle (see World for the frame order):
//   created with its object -> Awake (the first time the object is active)
//   -> OnEnable / OnDisable on every activation change -> Start once before the
//   first Update -> Update / FixedUpdate / LateUpdate while active and enabled
//   -> OnDestroy when its scene unloads.
// Deactivating the object stops the routines its components started; delayed
// calls (Invoke) still fire.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/routine/routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
class World;

using RoutineId = std::uint32_t;  ///< 0 means none

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return transform_; }
  World* world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const { return enabled_ && objectActive_; }

  // Delayed call of one of this component's own operations, by name, after
  // `delay` seconds of scaled time. Keep `fn` small (a lambda capturing this).
  void Invoke(std::string_view name, float delay, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // Asleep: it keeps its place in the frame's phases, but the frame passes it
  // by without a look until it wakes (for the many that wait, doing nothing,
  // for something to happen to them: a pickup lying on the ground). Awake
  // again, it runs in the same frame if its place is still to come, so the
  // frame's order is what it would have been had it run and done nothing.
  // Switching it off (disable, hide, destroy) wakes it; one that is off does
  // not fall asleep. Start still runs when it is due.
  void Sleep();
  void Wake();
  bool asleep() const { return asleep_; }

  // Starts a routine owned by this component; it runs at once up to its first wait.
  RoutineId StartRoutine(Routine r);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // Only live (started, enabled, active) components sit in the frame's phase
  // lists, and one that does not override a hook leaves that phase's list the
  // first time the base version runs: hidden pools and the many plain data
  // components (shapes, colliders, UI) cost nothing per frame.
  virtual void Update() { skipUpdate_ = true; }
  virtual void FixedUpdate() { skipFixed_ = true; }
  virtual void LateUpdate() { skipLate_ = true; }
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool paused) {}

 private:
  friend class GameObject;
  friend class World;
  // What a frame's phase walk reads of every listed component comes first,
  // beside the hook table pointer: a horde's components are visited all over
  // memory, and these few bytes then cost one cache line.
  // Phase-list membership: `listed` = wanted there; `inList` = an entry exists
  // (it may await removal). Index 0 fixed, 1 update, 2 late.
  bool listed_[3] = {false, false, false};
  bool forgotten_ = false;  ///< destroyed; its phase-list entries go before it is freed
  bool enabled_ = true;
  bool objectActive_ = false;  ///< a copy of its object's activeInHierarchy, kept by the object
  bool skipUpdate_ = false, skipFixed_ = false, skipLate_ = false;  ///< the phase's hook is the empty base one
  bool inList_[3] = {false, false, false};
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  ///< OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
  bool asleep_ = false;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  ///< its object's transform
  std::size_t registryIndex_ = 0;  ///< slot in the world's component list
  std::uint32_t listIndex_[3] = {0, 0, 0};  ///< its entry in each list it is in
};

}  // namespace platform
