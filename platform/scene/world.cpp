#include "platform/scene/world.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/prefetch.h"
#include "platform/time/time.h"

namespace platform {

World::World() {
  static std::uint64_t worldsMade = 0;
  serial_ = ++worldsMade;
  state_->current = this;
  components_.reserve(4096);
  for (auto& l : phaseLists_) l.reserve(4096);
  for (auto& l : asleep_) l.reserve(4096);
  dropped_.reserve(1024);
  pendingStart_.reserve(1024);
  startScratch_.reserve(1024);
  invokes_.reserve(256);
  routines_.reserve(256);
  routineOrder_.reserve(256);
  routineScratch_.reserve(256);
  // Slots for the routines of a busy scene, made now: free ones are taken
  // last-freed first, so slot 0 goes first, as if each were made on demand.
  freeRoutineSlots_.reserve(256);
  for (std::size_t i = 0; i < kRoutineSlotsMade; ++i) routines_.push_back(std::make_unique<RoutineEntry>());
  for (std::size_t i = kRoutineSlotsMade; i-- > 0;) freeRoutineSlots_.push_back(i);
}

World::~World() {
  // Free every object, survivors included, children before parents.
  for (auto& o : objects_) o->dontDestroyOnLoad = false;
  UnloadScene();
  systems_.clear();
  if (state_->current == this) state_->current = nullptr;
}

GameObject* World::CreateObject(std::string name, Transform* parent, bool active) {
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  ++objectsMade_;
  GameObject* obj = objects_.back().get();
  obj->activeSelf_ = active;
  obj->activeInHierarchy_ = active && (!parent || parent->gameObject()->activeInHierarchy());
  if (parent) obj->transform.SetParent(parent, false);
  return obj;
}

GameObject* World::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

GameObject* World::FindFirst(std::initializer_list<std::string_view> names) const {
  GameObject* best = nullptr;
  std::size_t bestRank = names.size();
  for (auto& o : objects_) {
    if (o->destroyed_ || !o->activeInHierarchy_) continue;
    std::size_t rank = 0;
    for (std::string_view n : names) {
      if (rank >= bestRank) break;  // an earlier name has its object already
      if (o->name == n) {
        best = o.get();
        bestRank = rank;
        if (rank == 0) return best;
        break;
      }
      ++rank;
    }
  }
  return best;
}

void World::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  obj->destroyed_ = true;
  pendingDestroy_.push_back(obj);
}

void World::Register(Component* c) {
  ++componentsMade_;
  c->registryIndex_ = components_.size();
  components_.push_back(c);
}

bool World::Skips(const Component& c, int phase) {
  return phase == 0 ? c.skipFixed_ : phase == 1 ? c.skipUpdate_ : c.skipLate_;
}

void World::Enlist(Component* c) {
  if (!c->started_ || c->forgotten_) return;
  for (int p = 0; p < 3; ++p) {
    if (Skips(*c, p) || c->listed_[p]) continue;
    c->listed_[p] = true;
    if (!c->inList_[p]) {
      c->inList_[p] = true;
      c->listIndex_[p] = static_cast<std::uint32_t>(phaseLists_[p].size());
      phaseLists_[p].push_back(c);
      asleep_[p].push_back(0);
    }
    asleep_[p][c->listIndex_[p]] = c->asleep_ ? 1 : 0;
  }
}

void World::MarkAsleep(Component* c, bool asleep) {
  for (int p = 0; p < 3; ++p)
    if (c->inList_[p]) asleep_[p][c->listIndex_[p]] = asleep ? 1 : 0;
}

// One pass of a frame phase. A component that has gone quiet (hidden,
// disabled, destroyed, or with the empty base hook) leaves the list after the
// frame; one added during the pass is not started yet and waits a frame.
// Sleeping ones are passed by on their mark alone. The walk fetches a few
// entries ahead: a big horde's components lie all over memory, and each is
// visited once.
template <class Hook>
void World::RunPhase(int phase, Hook hook) {
  std::vector<Component*>& list = phaseLists_[phase];
  const std::vector<std::uint8_t>& asleep = asleep_[phase];
  constexpr std::size_t kAhead = 6;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i + kAhead < list.size() && !asleep[i + kAhead]) PrefetchObject(list[i + kAhead]);
    if (asleep[i]) continue;
    Component* c = list[i];
    if (!c || !c->listed_[phase]) continue;
    if (c->forgotten_ || !c->isActiveAndEnabled()) {
      Drop(c, phase);
      continue;
    }
    hook(c);
    if (Skips(*c, phase) && c->listed_[phase]) Drop(c, phase);
  }
}

void World::Drop(Component* c, int phase) {
  c->listed_[phase] = false;
  dropped_.push_back({c, phase});
}

void World::Unlist(Component* c, int phase) {
  phaseLists_[phase][c->listIndex_[phase]] = nullptr;
  asleep_[phase][c->listIndex_[phase]] = 0;
  c->inList_[phase] = false;
  ++holes_[phase];
}

// After the frame: entries dropped during it (and not wanted back since)
// become holes, so a component that comes back later joins at the end. A
// list is closed up only once a quarter of it is holes, so a horde losing
// one enemy a frame does not mean a walk over every component each frame.
void World::CompactPhaseLists() {
  for (const Dropped& d : dropped_)
    if (d.component->inList_[d.phase] && !d.component->listed_[d.phase]) Unlist(d.component, d.phase);
  dropped_.clear();
  for (int p = 0; p < 3; ++p) {
    auto& list = phaseLists_[p];
    if (holes_[p] == 0 || holes_[p] * 4 < list.size()) continue;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i];
      if (!c) continue;
      if (kept != i) {
        c->listIndex_[p] = static_cast<std::uint32_t>(kept);
        list[kept] = c;
        asleep_[p][kept] = asleep_[p][i];
      }
      ++kept;
    }
    list.resize(kept);
    asleep_[p].resize(kept);
    holes_[p] = 0;
  }
}

void World::ReserveFrameRoom(std::size_t invokes) {
  roomWanted_ = true;
  invokesWanted_ = std::max(invokesWanted_, invokes);
}

void World::MakeFrameRoom() {
  if (!roomWanted_) return;
  roomWanted_ = false;
  const std::size_t n = components_.size();
  // A list closes up its holes once they are a quarter of it.
  for (auto& l : phaseLists_) l.reserve(n + n / 3 + 1);
  for (auto& l : asleep_) l.reserve(n + n / 3 + 1);
  dropped_.reserve(3 * n);  // one entry per component and phase
  pendingStart_.reserve(n);
  startScratch_.reserve(n);
  invokes_.reserve(invokesWanted_);
}

void World::QueueStart(Component* c) {
  if (c->startQueued_) return;
  c->startQueued_ = true;
  pendingStart_.push_back(c);
}

void World::RunStarts() {
  while (!pendingStart_.empty()) {
    startScratch_.swap(pendingStart_);
    pendingStart_.clear();
    for (Component* c : startScratch_) {
      if (!c) continue;
      c->startQueued_ = false;
      if (!c->isActiveAndEnabled()) continue;
      if (!c->started_) {
        c->started_ = true;
        c->Start();
      }
      if (c->isActiveAndEnabled()) Enlist(c);
    }
    startScratch_.clear();
  }
}

void World::Step(float realDt) {
  state_->current = this;
  Time::BeginFrame(realDt);
  RunStarts();

  int steps = Time::FixedStepsDue();
  for (int s = 0; s < steps; ++s) {
    Time::BeginFixedStep();
    RunPhase(0, [](Component* c) { c->FixedUpdate(); });
    for (auto& e : systems_) e.system->FixedStep(*this);
    Time::EndFixedStep();
  }
  RunStarts();

  RunPhase(1, [](Component* c) { c->Update(); });

  RunInvokes();
  RunRoutines();

  for (auto& e : systems_) e.system->Step(*this);

  RunPhase(2, [](Component* c) { c->LateUpdate(); });

  FlushDestroyed();
  CompactPhaseLists();
  MakeFrameRoom();
}

// ---- delayed calls ---------------------------------------------------------

namespace {
// The queue is a heap with the earliest call (then the first asked for) on top.
template <class Entry>
bool LaterThan(const Entry& a, const Entry& b) {
  return a.due != b.due ? a.due > b.due : a.order > b.order;
}
}  // namespace

void World::AddInvoke(Component* owner, std::string_view name, float delay, std::function<void()> fn) {
  invokes_.push_back({owner, name, Time::time() + (delay < 0.0f ? 0.0f : delay), invokeOrder_++, std::move(fn)});
  std::push_heap(invokes_.begin(), invokes_.end(), LaterThan<InvokeEntry>);
}

void World::CancelInvokes(const Component* owner, std::string_view name, bool allNames) {
  if (invokes_.empty()) return;
  auto gone = std::remove_if(invokes_.begin(), invokes_.end(),
                             [&](const InvokeEntry& e) { return e.owner == owner && (allNames || e.name == name); });
  if (gone == invokes_.end()) return;
  invokes_.erase(gone, invokes_.end());
  std::make_heap(invokes_.begin(), invokes_.end(), LaterThan<InvokeEntry>);
}

bool World::HasInvoke(const Component* owner, std::string_view name) const {
  for (auto& e : invokes_)
    if (e.owner == owner && e.name == name) return true;
  return false;
}

// Due calls are taken one at a time, earliest first, so a call cancelled by
// an earlier one of the same frame never runs, and one asked for with no delay
// by a call runs in the same frame. A chain that keeps asking for more is cut
// at kMaxInvokesPerFrame; the rest waits for the next frame.
void World::RunInvokes() {
  const float now = Time::time();
  int ran = 0;
  while (!invokes_.empty() && invokes_.front().due <= now) {
    if (++ran > kMaxInvokesPerFrame) {
      Log::Warning("World: more than " + std::to_string(kMaxInvokesPerFrame) +
                   " delayed calls in one frame (a call that keeps calling itself?); the rest wait a frame");
      break;
    }
    std::pop_heap(invokes_.begin(), invokes_.end(), LaterThan<InvokeEntry>);
    InvokeEntry e = std::move(invokes_.back());
    invokes_.pop_back();
    if (e.owner && e.fn) e.fn();
  }
}

// ---- routines ----------------------------------------------------------------

RoutineId World::StartRoutine(Component* owner, Routine r) {
  if (!r.valid() || r.done()) return 0;
  std::size_t slot;
  if (!freeRoutineSlots_.empty()) {
    slot = freeRoutineSlots_.back();
    freeRoutineSlots_.pop_back();
  } else {
    slot = routines_.size();
    routines_.push_back(std::make_unique<RoutineEntry>());
  }
  RoutineEntry& e = *routines_[slot];
  e.root = std::move(r);
  e.wait = {};
  e.owner = owner;
  e.id = nextRoutineId_++;
  e.stopRequested = false;
  auto& p = e.root.handle().promise();
  p.wait = &e.wait;
  p.leaf = &e.leaf;
  e.leaf = e.root.handle();
  routineOrder_.push_back(slot);
  RoutineId id = e.id;
  ResumeEntry(e);
  if (e.root.done() || e.stopRequested) {
    auto it = std::find(routineOrder_.begin(), routineOrder_.end(), slot);
    if (it != routineOrder_.end()) routineOrder_.erase(it);
    FreeEntry(slot);
  }
  return id;
}

void World::ResumeEntry(RoutineEntry& e) {
  e.running = true;
  e.wait.kind = RoutineWait::None;
  e.leaf.resume();
  e.running = false;
}

void World::FreeEntry(std::size_t slot) {
  RoutineEntry& e = *routines_[slot];
  e.root = Routine();
  e.owner = nullptr;
  e.id = 0;
  e.leaf = {};
  e.stopRequested = false;
  freeRoutineSlots_.push_back(slot);
}

void World::StopRoutine(RoutineId id) {
  if (id == 0) return;
  for (std::size_t k = 0; k < routineOrder_.size(); ++k) {
    std::size_t slot = routineOrder_[k];
    RoutineEntry& e = *routines_[slot];
    if (e.id != id) continue;
    if (e.running) {
      e.stopRequested = true;  // freed once it reaches its next wait
      return;
    }
    routineOrder_.erase(routineOrder_.begin() + static_cast<std::ptrdiff_t>(k));
    FreeEntry(slot);
    return;
  }
}

void World::StopRoutinesOf(const Component* owner) {
  for (std::size_t k = 0; k < routineOrder_.size();) {
    std::size_t slot = routineOrder_[k];
    RoutineEntry& e = *routines_[slot];
    if (e.owner != owner) { ++k; continue; }
    if (e.running) { e.stopRequested = true; ++k; continue; }
    routineOrder_.erase(routineOrder_.begin() + static_cast<std::ptrdiff_t>(k));
    FreeEntry(slot);
  }
}

std::size_t World::runningRoutines() const { return routineOrder_.size(); }

void World::RunRoutines() {
  const long frame = Time::frameCount();
  const float now = Time::time();
  const float realNow = Time::unscaledTime();
  routineScratch_.assign(routineOrder_.begin(), routineOrder_.end());
  for (std::size_t slot : routineScratch_) {
    RoutineEntry& e = *routines_[slot];
    if (!e.root.valid()) continue;  // stopped earlier in this pass
    bool due = false;
    switch (e.wait.kind) {
      case RoutineWait::None: due = true; break;
      case RoutineWait::Frame: due = frame > e.wait.frame; break;
      case RoutineWait::Scaled: due = now >= e.wait.until; break;
      case RoutineWait::Real: due = realNow >= e.wait.until; break;
    }
    if (!due) continue;
    RoutineId id = e.id;
    ResumeEntry(e);
    if (e.id == id && (e.root.done() || e.stopRequested)) StopRoutine(id);
  }
}

// ---- destruction -------------------------------------------------------------

void World::ForgetComponent(Component* c) {
  StopRoutinesOf(c);
  CancelInvokes(c, {}, true);
  if (c->startQueued_)
    for (auto& p : pendingStart_)
      if (p == c) p = nullptr;
  if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
    components_[c->registryIndex_] = nullptr;
    componentsDirty_ = true;
  }
  c->forgotten_ = true;
  // Its entries go now: its memory may go before the frame ends.
  for (int p = 0; p < 3; ++p) {
    c->listed_[p] = false;
    if (c->inList_[p]) Unlist(c, p);
  }
}

void World::DestroyNow(GameObject* obj) {
  // Children go first so that no component outlives what it hangs under.
  while (!obj->transform.children().empty()) DestroyNow(obj->transform.children().back()->gameObject());
  obj->destroyed_ = true;
  obj->swept_ = true;
  if (obj->activeInHierarchy_) {
    obj->SetActiveInHierarchy(false);
    obj->Deactivate();
  }
  for (auto& c : obj->components_) c->OnDestroy();
  for (auto& c : obj->components_) ForgetComponent(c.get());
  obj->transform.SetParent(nullptr, false);
  objectsDirty_ = true;  // freed in one sweep by SweepObjects
}

void World::SweepObjects() {
  if (!objectsDirty_) return;
  CompactPhaseLists();  // the dropped list must not outlive the components it names
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->swept_; }),
                 objects_.end());
  objectsDirty_ = false;
}

void World::FlushDestroyed() {
  if (!pendingDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroy_);
    // A child destroyed together with its parent was already handled.
    for (GameObject* o : batch)
      if (!o->swept_) DestroyNow(o);
    SweepObjects();
  }
  CompactComponents();
}

void World::CompactComponents() {
  if (!componentsDirty_) return;
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
  componentsDirty_ = false;
}

static bool Survives(const GameObject* o) {
  for (const Transform* t = &o->transform; t; t = t->parent())
    if (t->gameObject()->dontDestroyOnLoad) return true;
  return false;
}

void World::UnloadScene() {
  std::vector<GameObject*> doomed;
  for (auto& o : objects_)
    if (!o->transform.parent() && !Survives(o.get())) doomed.push_back(o.get());
  for (GameObject* o : doomed) DestroyNow(o);
  pendingDestroy_.clear();
  SweepObjects();
  CompactComponents();
  for (auto& e : systems_) e.system->SceneUnloaded(*this);
}

void World::SendApplicationQuit() {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->gameObject()->activeInHierarchy()) c->OnApplicationQuit();
}

void World::SendApplicationPause(bool paused) {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->gameObject()->activeInHierarchy()) c->OnApplicationPause(paused);
}

}  // namespace platform
