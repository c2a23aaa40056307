#pragma once
// The world owns every scene object and runs the frame.
//
// Frame order (World::Step), and why:
//   1. clock        Time advances by the frame's real time (input was polled before)
//   2. starts       components switched on since the last frame join the
//                   phases, in the order they were switched on; Start() first
//                   for those that never ran (again after the fixed steps).
//                   A pooled object's second life begins as its first did, so
//                   how long a pool is, or what it held before, never changes
//                   when its objects move.
//   3. fixed steps  0.02 s each: FixedUpdate, then each system's FixedStep
//                   (physics: trigger detection, OnTriggerEnter/Exit)
//   4. Update       every active, enabled, started component
//   5. timers       due delayed calls one at a time, earliest first (a call
//                   cancelled by an earlier one never runs), then due
//                   routines (in start order)
//   6. systems      each system's Step (navigation moves its agents)
//   7. LateUpdate   cameras and followers see the final positions
//   8. deletions    objects destroyed this frame are freed last
// Drawing is done by the caller after Step.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace platform {

class World;

// An engine facility that takes part in the frame (physics, navigation, ...).
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void FixedStep(World& world) {}
  virtual void Step(World& world) {}
  virtual void SceneUnloaded(World& world) {}  ///< every non-surviving object is gone
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* current() { return state_->current; }
  // The worlds part of the engine context (platform/engine/engine_context.h).
  struct State {
    World* current = nullptr;  ///< the one stepped last (or made last)
  };

  // Objects. `active` false creates the object hidden (pools): its components
  // are not woken until it is first shown.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr, bool active = true);
  void Destroy(GameObject* obj);  ///< freed at the end of the frame
  // Frees every object not marked dontDestroyOnLoad (and not below one).
  void UnloadScene();
  GameObject* Find(std::string_view name) const;
  // Find of each name in turn, the first that finds something wins, in one
  // walk over the objects.
  GameObject* FindFirst(std::initializer_list<std::string_view> names) const;
  std::size_t objectCount() const { return objects_.size(); }
  std::uint64_t objectsMade() const { return objectsMade_; }  ///< CreateObject calls so far
  std::uint64_t componentsMade() const { return componentsMade_; }  ///< components attached so far
  // Unique to this world among all made in the process: what was cached
  // for another world at the same address is never taken for this one's.
  std::uint64_t serial() const { return serial_; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Systems take part in the frame in the order they were added.
  template <class S, class... Args>
  S& AddSystem(Args&&... args) {
    auto s = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *s;
    systems_.push_back({std::type_index(typeid(S)), std::move(s)});
    return ref;
  }
  template <class S>
  S* GetSystem() const {
    for (auto& e : systems_)
      if (e.type == std::type_index(typeid(S))) return static_cast<S*>(e.system.get());
    return nullptr;
  }

  // One frame of `realDt` seconds.
  void Step(float realDt);

  // Application events, sent to every component of every active object.
  void SendApplicationQuit();
  void SendApplicationPause(bool paused);

  // Room laid in at a scene's build for what one frame can ask of the
  // frame's own lists: every component the scene holds now joining, waiting
  // to start or leaving a phase at once, and at least `invokes` delayed calls
  // waiting together. The lists never shrink, so play does not make them grow.
  // Made at the end of the frame, when none of them is being walked.
  void ReserveFrameRoom(std::size_t invokes);

  static constexpr int kMaxInvokesPerFrame = 10000;  ///< a longer chain of delayed calls waits a frame

  // Component and scheduler plumbing.
  void Register(Component* c);
  // The component went live (started, enabled, active): it takes part in the phases again.
  void Enlist(Component* c);
  // The component was switched on: it starts (if it never has) and joins the
  // phases at the frame's next start point.
  void QueueStart(Component* c);
  void MarkAsleep(Component* c, bool asleep);  ///< Component::Sleep / Wake
  void AddInvoke(Component* owner, std::string_view name, float delay, std::function<void()> fn);
  void CancelInvokes(const Component* owner, std::string_view name, bool allNames);
  bool HasInvoke(const Component* owner, std::string_view name) const;
  RoutineId StartRoutine(Component* owner, Routine r);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Component* owner);
  std::size_t runningRoutines() const;

 private:
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<WorldSystem> system;
  };
  struct InvokeEntry {
    Component* owner = nullptr;
    std::string_view name;
    float due = 0.0f;
    std::uint64_t order = 0;
    std::function<void()> fn;
  };
  struct RoutineEntry {
    Routine root;
    RoutineWait wait;
    coro::coroutine_handle<> leaf{};
    Component* owner = nullptr;
    RoutineId id = 0;
    bool running = false;
    bool stopRequested = false;
  };

  void RunStarts();
  void RunInvokes();
  void RunRoutines();
  void ResumeEntry(RoutineEntry& e);
  void FreeEntry(std::size_t index);
  void DestroyNow(GameObject* obj);
  void ForgetComponent(Component* c);
  void FlushDestroyed();
  void CompactComponents();
  void CompactPhaseLists();
  void SweepObjects();
  template <class Hook>
  void RunPhase(int phase, Hook hook);
  void Drop(Component* c, int phase);    ///< no longer wanted in the phase; its entry goes after the frame
  void Unlist(Component* c, int phase);  ///< its entry becomes a hole
  static bool Skips(const Component& c, int phase);

  static State* const state_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  ///< creation order; null where freed
  bool componentsDirty_ = false;
  // Per-phase lists of live components whose hook may do work (0 fixed, 1 update, 2 late).
  // Null entries are holes, closed up once there are many.
  std::vector<Component*> phaseLists_[3];
  std::vector<std::uint8_t> asleep_[3];  ///< beside each entry: 1 while its component sleeps
  std::size_t holes_[3] = {0, 0, 0};
  struct Dropped {
    Component* component;
    int phase;
  };
  std::vector<Dropped> dropped_;  ///< this frame's drops
  bool objectsDirty_ = false;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startScratch_;
  bool roomWanted_ = false;        ///< ReserveFrameRoom was asked this frame
  std::size_t invokesWanted_ = 0;  ///< the most delayed calls it asked room for
  void MakeFrameRoom();
  std::vector<GameObject*> pendingDestroy_;
  std::vector<InvokeEntry> invokes_;  ///< heap, earliest due (then first asked) on top
  std::uint64_t invokeOrder_ = 0;
  std::uint64_t objectsMade_ = 0;
  std::uint64_t componentsMade_ = 0;
  std::uint64_t serial_ = 0;
  static constexpr std::size_t kRoutineSlotsMade = 64;  ///< made with the world
  std::vector<std::unique_ptr<RoutineEntry>> routines_;  ///< stable slots
  std::vector<std::size_t> freeRoutineSlots_;
  std::vector<std::size_t> routineOrder_;  ///< live slots in start order
  std::vector<std::size_t> routineScratch_;
  RoutineId nextRoutineId_ = 1;
  std::vector<SystemEntry> systems_;
};

}  // namespace platform
