#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefetch.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace platform {

namespace {

// A volume spanning more cells than this (ground slabs, long walls) is kept in
// a short list instead of being written into every cell it covers.
constexpr int kMaxCellsPerProxy = 64;
// Sweeps are checked at most this many times per pair and step.
constexpr int kMaxSubSteps = 32;

float SmallestSize(const ColliderShape& s) {
  if (s.kind == ColliderShape::Kind::Box)
    return 2.0f * std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
  return 2.0f * s.radius;
}

bool BoundsTouch(Vector3 amin, Vector3 amax, Vector3 bmin, Vector3 bmax) {
  return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y && amin.z <= bmax.z &&
         bmin.z <= amax.z;
}

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

}  // namespace

PhysicsWorld::PhysicsWorld() {
  std::fill(std::begin(layerCollides_), std::end(layerCollides_), AllLayers);
  Reserve(1024);
  prev_.reserve(1024);
  curr_.reserve(1024);
  transient_.reserve(64);
  events_.reserve(256);
  joined_.reserve(256);
  restPairs_.reserve(64);
  // Colliders join as they are enabled (Collider::OnEnable); the world is empty
  // when its systems are added (EngineSetup), so there is nothing to look for.
}

PhysicsWorld::~PhysicsWorld() {
  for (Proxy& p : proxies_)
    if (p.collider) p.collider->system_ = nullptr;
}

// ---- registration -------------------------------------------------------------------

void PhysicsWorld::Reserve(std::size_t n) {
  proxies_.reserve(n);
  stamp_.reserve(n);
  freeSlots_.reserve(n);
  bigSlots_.reserve(n);
  triggerSlots_.reserve(n);
  results_.reserve(n);  // a query can find every collider
  moving_.reserve(n);
  toRest_.reserve(n);
  // A contact per collider, and a step where each begins or ends one (a
  // magnet pulling every gem in, a bomb clearing the screen).
  prev_.reserve(n);
  curr_.reserve(n);
  events_.reserve(n);
  // The grids of the layers in use; the others get theirs when first used (Sync).
  for (LayerGrid& g : layers_)
    if (g.inUse()) g.Reserve(n);
}

void PhysicsWorld::ReserveMore(std::size_t more) {
  const std::size_t want = proxies_.size() - freeSlots_.size() + more;
  if (want > proxies_.capacity()) Reserve(want);
}

void PhysicsWorld::ReserveLayersOf(const GameObject& root) {
  std::vector<Collider*> colliders;
  root.GetComponentsInChildren<Collider>(colliders);
  for (const Collider* c : colliders) {
    LayerGrid& g = layers_[static_cast<std::size_t>(c->gameObject()->layer) & 31u];
    if (g.slots.capacity() < proxies_.capacity()) g.Reserve(proxies_.capacity());
  }
}

void PhysicsWorld::Register(Collider* c) {
  if (freeSlots_.empty() && proxies_.size() == proxies_.capacity()) Reserve(2 * proxies_.capacity());
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(proxies_.size());
    proxies_.emplace_back();
    stamp_.push_back(0);
  }
  Proxy& p = proxies_[slot];
  p = Proxy{};
  p.collider = c;
  p.object = c->gameObject();
  p.serial = nextSerial_++;
  if (nextSerial_ == 0) nextSerial_ = 1;  // 0 marks a free slot
  c->system_ = this;
  c->slot_ = slot;
  ++liveCount_;
  AddMoving(slot);
  joined_.push_back(slot);
}

void PhysicsWorld::Unregister(Collider* c) {
  if (c->system_ != this) return;
  Proxy& p = proxies_[c->slot_];
  if (p.rests) {
    LeaveRest(c->slot_);
  } else {
    RemoveMoving(c->slot_);
    LeaveGrid(p, c->slot_);
  }
  // Its pairs stay in the lists with a serial that no longer matches: they
  // are dropped without events.
  p.collider = nullptr;
  p.serial = 0;
  freeSlots_.push_back(c->slot_);
  c->system_ = nullptr;
  --liveCount_;
}

// Like any moving volume, it is seen by the queries where it was at the last
// sync (where it rested) until the next one.
void PhysicsWorld::Wake(Collider* c) {
  if (c->system_ != this || !proxies_[c->slot_].rests) return;
  LeaveRest(c->slot_);
  AddMoving(c->slot_);
  bigSlots_.push_back(c->slot_);
}

void PhysicsWorld::AddMoving(std::uint32_t slot) {
  proxies_[slot].listIndex = static_cast<std::uint32_t>(moving_.size());
  moving_.push_back(slot);
}

void PhysicsWorld::RemoveMoving(std::uint32_t slot) {
  const std::uint32_t i = proxies_[slot].listIndex;
  const std::uint32_t last = moving_.back();
  moving_[i] = last;
  proxies_[last].listIndex = i;
  moving_.pop_back();
}

// ---- rest -----------------------------------------------------------------------------------

bool PhysicsWorld::CanRest(const Proxy& p) const {
  const float inv = 1.0f / std::max(cellSize, 1e-4f);
  return PersistentGrid::CellsOf(p.shape.boundsMin.x, p.shape.boundsMin.z, p.shape.boundsMax.x, p.shape.boundsMax.z, inv)
             .count() <= kMaxCellsPerProxy;
}

// Leaves the moving set for its layer's rest grid. Two proxies at rest never
// look for each other again, so the contacts it makes with those already
// resting are found now and kept until one of the two leaves.
void PhysicsWorld::EnterRest(std::uint32_t s) {
  Proxy& p = proxies_[s];
  RemoveMoving(s);
  LeaveGrid(p, s);
  const std::uint32_t partners = layerCollides_[p.layer] & restLayers_;
  for (std::uint32_t l = 0; l < 32; ++l) {
    if (!((partners >> l) & 1u)) continue;
    const LayerGrid& g = layers_[l];
    if (!p.trigger && g.restTriggers == 0) continue;
    const std::uint32_t mark = NextStamp();
    g.rest.ForEach(g.rest.Cells(p.shape.boundsMin.x, p.shape.boundsMin.z, p.shape.boundsMax.x, p.shape.boundsMax.z),
                   [&](std::uint32_t o) {
                     if (stamp_[o] == mark) return;
                     stamp_[o] = mark;
                     const Proxy& q = proxies_[o];
                     if (!p.trigger && !q.trigger) return;
                     if (p.object == q.object || !BoundsTouch(p.shape.boundsMin, p.shape.boundsMax, q.shape.boundsMin,
                                                               q.shape.boundsMax))
                       return;
                     if (ColliderShape::Overlap(p.shape, q.shape)) restPairs_.push_back(MakePair(s, o));
                   });
  }
  LayerGrid& g = layers_[p.layer];
  if (g.slots.capacity() < proxies_.capacity()) g.Reserve(proxies_.capacity());
  if (restLayers_ == 0 || restCellSize_ != cellSize) {
    if (restLayers_ != 0) ReRest();
    restCellSize_ = cellSize;
  }
  if (g.restSlots.empty()) g.rest.Reset(cellSize);
  p.cells = g.rest.Cells(p.shape.boundsMin.x, p.shape.boundsMin.z, p.shape.boundsMax.x, p.shape.boundsMax.z);
  p.gridNode = g.rest.Add(s, p.cells);
  p.rests = true;
  p.listIndex = static_cast<std::uint32_t>(g.restSlots.size());
  g.restSlots.push_back(s);
  if (p.trigger) ++g.restTriggers;
  restLayers_ |= 1u << p.layer;
  // It does not move: no sweep, and the next step's motion starts here.
  p.sweptMin = p.shape.boundsMin;
  p.sweptMax = p.shape.boundsMax;
  p.prevCenter = p.shape.center;
  p.hasPrev = true;
}

void PhysicsWorld::LeaveRest(std::uint32_t s) {
  Proxy& p = proxies_[s];
  LayerGrid& g = layers_[p.layer];
  g.rest.Remove(p.gridNode);
  const std::uint32_t i = p.listIndex;
  const std::uint32_t last = g.restSlots.back();
  g.restSlots[i] = last;
  proxies_[last].listIndex = i;
  g.restSlots.pop_back();
  if (p.trigger) --g.restTriggers;
  if (g.restSlots.empty()) restLayers_ &= ~(1u << p.layer);
  p.rests = false;
  if (!restPairs_.empty()) {
    const std::uint32_t serial = p.serial;
    restPairs_.erase(std::remove_if(restPairs_.begin(), restPairs_.end(),
                                    [&](const Pair& q) { return q.serialA == serial || q.serialB == serial; }),
                     restPairs_.end());
  }
}

void PhysicsWorld::ReRest() {
  for (LayerGrid& g : layers_) {
    if (g.restSlots.empty()) continue;
    g.rest.Reset(cellSize);
    for (std::uint32_t s : g.restSlots) {
      Proxy& p = proxies_[s];
      p.cells = g.rest.Cells(p.shape.boundsMin.x, p.shape.boundsMin.z, p.shape.boundsMax.x, p.shape.boundsMax.z);
      p.gridNode = g.rest.Add(s, p.cells);
    }
  }
}

// ---- layers -----------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (ignore) {
    layerCollides_[a] &= ~(1u << b);
    layerCollides_[b] &= ~(1u << a);
  } else {
    layerCollides_[a] |= 1u << b;
    layerCollides_[b] |= 1u << a;
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return ((layerCollides_[a] >> b) & 1u) == 0;
}

// ---- sync ---------------------------------------------------------------------------------

// The world volume, rebuilt only when something it is made of changed.
void PhysicsWorld::UpdateShape(Proxy& p) {
  const Collider& c = *p.collider;
  const Collider::ShapeInputs in = c.Inputs();
  const Transform* t = c.transform();
  bool same = p.linkCount > 0 && SameBits(in.center, p.inputs.center) && SameBits(in.size, p.inputs.size);
  for (int i = 0; same && i < p.linkCount; ++i, t = t->parent()) {
    const Proxy::Link& l = p.links[i];
    same = t == l.transform && SameBits(t->localPosition, l.position) && SameBits(t->localRotation, l.rotation) &&
           SameBits(t->localScale, l.scale);
  }
  if (same && t == nullptr) return;  // the same chain up to the root
  p.inputs = in;
  t = c.transform();
  const Transform* parent = t->parent();
  if (parent && parent->parent()) {  // a deeper hierarchy is rebuilt every time
    p.linkCount = 0;
    c.ShapeAt(c.WorldPose(), p.shape);
    return;
  }
  // The pose from the one or two local poses just compared, as Collider::WorldPose composes it.
  p.links[0] = {t, t->localPosition, t->localRotation, t->localScale};
  Collider::Pose pose;
  if (parent) {
    p.links[1] = {parent, parent->localPosition, parent->localRotation, parent->localScale};
    p.linkCount = 2;
    pose.position = parent->localPosition + parent->localRotation * Vector3::Scale(parent->localScale, t->localPosition);
    pose.rotation = parent->localRotation * t->localRotation;
    pose.scale = Vector3::Scale(parent->localScale, t->localScale);
  } else {
    p.linkCount = 1;
    pose.position = t->localPosition;
    pose.rotation = t->localRotation;
    pose.scale = t->localScale;
  }
  c.ShapeAt(pose, p.shape);
}

void PhysicsWorld::PrefetchVolume(const Proxy& p) {
  if (!p.collider) return;
  PrefetchObject(p.collider);  // its hook table pointer, and the centre and sizes after the component
  Prefetch(&p.object->transform);
  Prefetch(&p.object->layer);
}

// The collider's volume where it stands now, not swept.
void PhysicsWorld::ReadVolume(Proxy& p) {
  UpdateShape(p);
  p.layer = static_cast<std::uint32_t>(p.object->layer) & 31u;
  p.trigger = p.collider->isTrigger;
  p.sweptMin = p.shape.boundsMin;
  p.sweptMax = p.shape.boundsMax;
}

void PhysicsWorld::Sync(bool sweep) {
  bigSlots_.clear();
  triggerSlots_.clear();
  joined_.clear();
  toRest_.clear();
  for (LayerGrid& g : layers_) {
    g.slots.clear();
    g.triggers.clear();
  }
  if (gridCellSize_ != cellSize) {
    // The first sync, or a new cell size: every moving volume is binned anew below.
    for (LayerGrid& g : layers_) g.grid.Reset(cellSize);
    for (std::uint32_t s : moving_) proxies_[s].inGrid = false;
    gridCellSize_ = cellSize;
  }
  const float jump2 = teleportDistance * teleportDistance;
  // The colliders and their objects lie all over memory: each is fetched a
  // few proxies before it is read, so the waits overlap.
  constexpr std::size_t kAhead = 4;
  for (std::size_t k = 0; k < moving_.size(); ++k) {
    if (k + kAhead < moving_.size()) PrefetchVolume(proxies_[moving_[k + kAhead]]);
    const std::uint32_t s = moving_[k];
    Proxy& p = proxies_[s];
    UpdateShape(p);
    p.layer = static_cast<std::uint32_t>(p.object->layer) & 31u;
    p.trigger = p.collider->isTrigger;
  }
  // Then the sweeps and the grids, in a second pass: the volumes were just
  // written, and reading one back at once, by loads of another width than the
  // stores, waits for them.
  for (std::size_t k = 0; k < moving_.size(); ++k) {
    const std::uint32_t s = moving_[k];
    Proxy& p = proxies_[s];
    p.sweptMin = p.shape.boundsMin;
    p.sweptMax = p.shape.boundsMax;
    bool still = true;
    if (sweep && p.hasPrev) {
      const Vector3 d = p.prevCenter - p.shape.center;
      still = d.sqrMagnitude() == 0.0f;
      if (d.sqrMagnitude() > jump2) {
        p.prevCenter = p.shape.center;  // a jump, not a sweep
      } else {
        p.sweptMin = Min(p.sweptMin, p.shape.boundsMin + d);
        p.sweptMax = Max(p.sweptMax, p.shape.boundsMax + d);
      }
    }
    // One marked to rest does so at a step where it stands still.
    if (sweep && still && p.collider->resting_ && CanRest(p)) {
      toRest_.push_back(s);
      continue;
    }
    Bin(p, s);
  }
  for (std::uint32_t s : toRest_) EnterRest(s);
  populated_ = 0;
  for (std::uint32_t l = 0; l < 32; ++l)
    if (!layers_[l].slots.empty()) populated_ |= 1u << l;
  syncedFrame_ = Time::frameCount();
}

// Into the layer's grid by the cells of its swept volume; it moves in the grid
// only when those changed. One spanning too many cells goes to the big list.
void PhysicsWorld::Bin(Proxy& p, std::uint32_t s) {
  LayerGrid& g = layers_[p.layer];
  const bool stays = p.inGrid && p.gridLayer == p.layer &&
                     g.grid.StillIn(p.cells, p.sweptMin.x, p.sweptMin.z, p.sweptMax.x, p.sweptMax.z);
  PersistentGrid::CellRange r;
  if (!stays) r = g.grid.Cells(p.sweptMin.x, p.sweptMin.z, p.sweptMax.x, p.sweptMax.z);
  if (!stays && (!p.inGrid || p.gridLayer != p.layer || p.cells != r)) {
    // A layer's first use: room for every proxy (the table's growth keeps it so).
    if (g.slots.capacity() < proxies_.capacity()) g.Reserve(proxies_.capacity());
    LeaveGrid(p, s);
    if (r.count() > kMaxCellsPerProxy) {
      bigSlots_.push_back(s);
      return;
    }
    p.gridNode = g.grid.Add(s, r);
    p.inGrid = true;
    p.gridLayer = p.layer;
    p.cells = r;
  }
  g.slots.push_back(s);
  if (p.trigger) {
    g.triggers.push_back(s);
    triggerSlots_.push_back(s);
  }
}

void PhysicsWorld::LeaveGrid(Proxy& p, std::uint32_t s) {
  if (!p.inGrid) return;
  layers_[p.gridLayer].grid.Remove(p.gridNode);
  p.inGrid = false;
}

// The first query of a frame reads every volume; a collider that joins after
// that (a shot leaving its pool) is added as it stands, to the short list the
// queries walk, so a frame of many shots does not re-read the whole horde.
void PhysicsWorld::EnsureSynced() {
  if (syncedFrame_ != Time::frameCount()) {
    Sync(false);
    return;
  }
  for (std::uint32_t s : joined_) {
    Proxy& p = proxies_[s];
    if (!p.collider) continue;
    ReadVolume(p);
    bigSlots_.push_back(s);
  }
  joined_.clear();
}

void PhysicsWorld::SyncTransforms() { Sync(false); }

std::uint32_t PhysicsWorld::NextStamp() {
  if (++stampValue_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), 0u);
    stampValue_ = 1;
  }
  return stampValue_;
}

// ---- fixed step: pairs ------------------------------------------------------------------------

void PhysicsWorld::FixedStep(World&) {
  Sync(true);
  FindPairs();
  // Positions of this step are where the next step's sweeps start.
  for (std::uint32_t s : moving_) {
    Proxy& p = proxies_[s];
    p.prevCenter = p.shape.center;
    p.hasPrev = true;
  }
  Diff();
  Dispatch();
}

void PhysicsWorld::FindPairs() {
  curr_.clear();
  transient_.clear();
  // Grid proxies, one pair of layers that make contacts at a time; every
  // pair of proxies with a trigger among them is tested exactly once.
  const std::uint32_t present = populated_ | restLayers_;
  for (std::uint32_t la = 0; la < 32; ++la) {
    if (!((present >> la) & 1u)) continue;
    const LayerGrid& A = layers_[la];
    const std::uint32_t partners = layerCollides_[la] & present;
    for (std::uint32_t lb = la; lb < 32; ++lb) {
      if (!((partners >> lb) & 1u)) continue;
      const LayerGrid& B = layers_[lb];
      // Moving against resting, both ways round.
      if (!B.restSlots.empty()) LookIntoRest(A.slots, B);
      if (la != lb && !A.restSlots.empty()) LookIntoRest(B.slots, A);
      if (!((populated_ >> la) & 1u) || !((populated_ >> lb) & 1u)) continue;
      if (A.triggers.empty() && B.triggers.empty()) continue;
      if (la == lb) {
        LookInto(A.triggers, A.grid, Look::SameLayer);
      } else if (A.triggers.size() == A.slots.size() || B.triggers.size() == B.slots.size()) {
        // One side is all triggers, so every pair across counts: the smaller side looks.
        if (A.slots.size() <= B.slots.size()) LookInto(A.slots, B.grid, Look::Every);
        else LookInto(B.slots, A.grid, Look::Every);
      } else {
        LookInto(A.triggers, B.grid, Look::Every);
        LookInto(B.triggers, A.grid, Look::NonTriggers);  // trigger pairs came from the first look
      }
    }
  }
  // Big proxies: against every grid proxy that can pair with them, and each other.
  for (std::size_t i = 0; i < bigSlots_.size(); ++i) {
    const std::uint32_t x = bigSlots_[i];
    const std::uint32_t layers = layerCollides_[proxies_[x].layer];
    if (proxies_[x].trigger) {
      for (std::uint32_t l = 0; l < 32; ++l)
        if ((layers >> l) & 1u) {
          for (std::uint32_t y : layers_[l].slots) TestPair(x, y);
          for (std::uint32_t y : layers_[l].restSlots) TestPair(x, y);
        }
    } else {
      for (std::uint32_t y : triggerSlots_)
        if ((layers >> proxies_[y].layer) & 1u) TestPair(x, y);
      for (std::uint32_t l = 0; l < 32; ++l)
        if ((layers >> l) & 1u && layers_[l].restTriggers)
          for (std::uint32_t y : layers_[l].restSlots)
            if (proxies_[y].trigger) TestPair(x, y);
    }
    for (std::size_t j = i + 1; j < bigSlots_.size(); ++j) {
      const std::uint32_t y = bigSlots_[j];
      if (proxies_[x].trigger || proxies_[y].trigger) TestPair(x, y);
    }
  }
  curr_.insert(curr_.end(), restPairs_.begin(), restPairs_.end());
  auto byKey = [](const Pair& l, const Pair& r) { return l.key < r.key; };
  std::sort(curr_.begin(), curr_.end(), byKey);
  std::sort(transient_.begin(), transient_.end(), byKey);
}

// Each proxy of `from` looks around itself in `grid` and tests what it finds.
void PhysicsWorld::LookInto(const std::vector<std::uint32_t>& from, const PersistentGrid& grid, Look look) {
  for (std::uint32_t a : from) {
    const Proxy& pa = proxies_[a];
    const std::uint32_t mark = NextStamp();
    stamp_[a] = mark;
    grid.ForEach(grid.Cells(pa.sweptMin.x, pa.sweptMin.z, pa.sweptMax.x, pa.sweptMax.z), [&](std::uint32_t b) {
      if (stamp_[b] == mark) return;  // seen in another of its cells
      stamp_[b] = mark;
      if (look == Look::NonTriggers && proxies_[b].trigger) return;
      // Two triggers of one layer see each other; the lower slot reports the pair.
      if (look == Look::SameLayer && proxies_[b].trigger && b < a) return;
      TestPair(a, b);
    });
  }
}

void PhysicsWorld::LookIntoRest(const std::vector<std::uint32_t>& from, const LayerGrid& layer) {
  const bool allTriggers = layer.restTriggers == layer.restSlots.size();
  for (std::uint32_t a : from) {
    const Proxy& pa = proxies_[a];
    if (!pa.trigger && layer.restTriggers == 0) continue;
    const bool every = pa.trigger || allTriggers;
    const std::uint32_t mark = NextStamp();
    stamp_[a] = mark;
    layer.rest.ForEach(layer.rest.Cells(pa.sweptMin.x, pa.sweptMin.z, pa.sweptMax.x, pa.sweptMax.z),
                       [&](std::uint32_t b) {
                         if (stamp_[b] == mark) return;
                         stamp_[b] = mark;
                         if (every || proxies_[b].trigger) TestPair(a, b);
                       });
  }
}

PhysicsWorld::Pair PhysicsWorld::MakePair(std::uint32_t a, std::uint32_t b) const {
  const bool aLow = proxies_[a].serial < proxies_[b].serial;
  Pair pair;
  pair.slotA = aLow ? a : b;
  pair.slotB = aLow ? b : a;
  pair.serialA = proxies_[pair.slotA].serial;
  pair.serialB = proxies_[pair.slotB].serial;
  pair.key = static_cast<std::uint64_t>(pair.serialA) << 32 | pair.serialB;
  return pair;
}

void PhysicsWorld::TestShapes(std::uint32_t a, std::uint32_t b) {
  const Proxy& pa = proxies_[a];
  const Proxy& pb = proxies_[b];
  if (!pa.collider || !pb.collider || pa.object == pb.object) return;  // one object never touches itself
  if (ColliderShape::Overlap(pa.shape, pb.shape)) {
    curr_.push_back(MakePair(a, b));
  } else if (TouchedOnTheWay(pa, pb)) {
    transient_.push_back(MakePair(a, b));
  }
}

bool PhysicsWorld::TouchedOnTheWay(const Proxy& a, const Proxy& b) const {
  const Vector3 da = a.hasPrev ? a.shape.center - a.prevCenter : Vector3{};
  const Vector3 db = b.hasPrev ? b.shape.center - b.prevCenter : Vector3{};
  const float rel = (da - db).magnitude();
  if (rel < 1e-6f) return false;
  // Sub-steps no longer than half the smaller volume cannot skip over it.
  const float size = std::max(0.02f, std::min(SmallestSize(a.shape), SmallestSize(b.shape)));
  const int n = std::clamp(static_cast<int>(std::ceil(rel / (0.5f * size))), 1, kMaxSubSteps);
  for (int k = 1; k < n; ++k) {
    const float back = 1.0f - static_cast<float>(k) / static_cast<float>(n);
    if (ColliderShape::Overlap(a.shape.Moved(da * -back), b.shape.Moved(db * -back))) return true;
  }
  return false;
}

// ---- fixed step: events ---------------------------------------------------------------------

void PhysicsWorld::Diff() {
  events_.clear();
  // Both lists are sorted by key: one merge finds what began and what ended.
  std::size_t i = 0, j = 0;
  while (i < prev_.size() || j < curr_.size()) {
    if (j == curr_.size() || (i < prev_.size() && prev_[i].key < curr_[j].key)) {
      events_.push_back({prev_[i++], true});
    } else if (i == prev_.size() || curr_[j].key < prev_[i].key) {
      events_.push_back({curr_[j++], false});
    } else {
      ++i;
      ++j;
    }
  }
  // Passed through since the last step without touching before: in and out.
  for (const Pair& t : transient_) {
    auto it = std::lower_bound(prev_.begin(), prev_.end(), t.key, [](const Pair& p, std::uint64_t k) { return p.key < k; });
    if (it != prev_.end() && it->key == t.key) continue;  // was touching: its exit came from the merge
    events_.push_back({t, false});
    events_.push_back({t, true});
  }
  std::sort(events_.begin(), events_.end(), [](const Event& l, const Event& r) {
    return l.pair.key != r.pair.key ? l.pair.key < r.pair.key : l.exit < r.exit;
  });
  prev_.swap(curr_);
}

void PhysicsWorld::Dispatch() {
  // Callbacks may disable colliders or add new ones: every call re-checks that
  // both sides are still the registrations the event was made for.
  for (std::size_t e = 0; e < events_.size(); ++e) {
    const Pair p = events_[e].pair;
    const bool exit = events_[e].exit;
    Notify(p.slotA, p.serialA, p.slotB, p.serialB, exit);
    Notify(p.slotB, p.serialB, p.slotA, p.serialA, exit);
  }
  events_.clear();
}

void PhysicsWorld::Notify(std::uint32_t slot, std::uint32_t serial, std::uint32_t otherSlot, std::uint32_t otherSerial,
                          bool exit) {
  if (!Live(slot, serial) || !Live(otherSlot, otherSerial)) return;
  GameObject* obj = proxies_[slot].collider->gameObject();
  for (std::size_t i = 0; i < obj->components().size(); ++i) {
    if (!Live(slot, serial) || !Live(otherSlot, otherSerial)) return;
    Component* c = obj->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    Collider& other = *proxies_[otherSlot].collider;
    if (exit) c->OnTriggerExit(other); else c->OnTriggerEnter(other);
  }
}

// ---- queries -------------------------------------------------------------------------------------

template <class F>
void PhysicsWorld::ForEachCandidate(Vector3 bmin, Vector3 bmax, std::uint32_t layerMask, F&& f) {
  const std::uint32_t mark = NextStamp();
  auto visit = [&](std::uint32_t s) {
    if (stamp_[s] == mark) return;
    stamp_[s] = mark;
    const Proxy& p = proxies_[s];
    if (p.collider && BoundsTouch(bmin, bmax, p.shape.boundsMin, p.shape.boundsMax)) f(s, p);
  };
  const std::uint32_t layers = layerMask & (populated_ | restLayers_);
  for (std::uint32_t l = 0; l < 32; ++l) {
    if (!((layers >> l) & 1u)) continue;
    const LayerGrid& g = layers_[l];
    if ((populated_ >> l) & 1u) {
      const PersistentGrid::CellRange r = g.grid.Cells(bmin.x, bmin.z, bmax.x, bmax.z);
      if (static_cast<std::size_t>(r.count()) > g.slots.size()) {
        for (std::uint32_t s : g.slots) visit(s);  // a huge query: walking the list is cheaper
      } else {
        g.grid.ForEach(r, visit);
      }
    }
    if (!g.restSlots.empty()) {
      const PersistentGrid::CellRange r = g.rest.Cells(bmin.x, bmin.z, bmax.x, bmax.z);
      if (static_cast<std::size_t>(r.count()) > g.restSlots.size()) {
        for (std::uint32_t s : g.restSlots) visit(s);
      } else {
        g.rest.ForEach(r, visit);
      }
    }
  }
  for (std::uint32_t s : bigSlots_)
    if ((layerMask >> proxies_[s].layer) & 1u) visit(s);
}

int PhysicsWorld::Query(const ColliderShape& q, std::uint32_t layerMask, std::vector<Collider*>& out) {
  EnsureSynced();
  results_.clear();
  ForEachCandidate(q.boundsMin, q.boundsMax, layerMask, [&](std::uint32_t s, const Proxy& p) {
    if (Accepts(p, layerMask) && ColliderShape::Overlap(q, p.shape)) results_.push_back(s);
  });
  std::sort(results_.begin(), results_.end());
  out.clear();
  for (std::uint32_t s : results_) out.push_back(proxies_[s].collider);
  return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask, std::vector<Collider*>& out) {
  return Query(ColliderShape::Sphere(center, radius), layerMask, out);
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, std::uint32_t layerMask,
                             std::vector<Collider*>& out, Quaternion orientation) {
  return Query(ColliderShape::Box(center, halfExtents, orientation), layerMask, out);
}

bool PhysicsWorld::SphereCastDown(Vector3 origin, float radius, float maxDistance, std::uint32_t layerMask,
                                  RaycastHit& hit) {
  EnsureSynced();
  radius = std::fabs(radius);
  maxDistance = std::max(0.0f, maxDistance);
  const Vector3 bmin{origin.x - radius, origin.y - maxDistance - radius, origin.z - radius};
  const Vector3 bmax{origin.x + radius, origin.y + radius, origin.z + radius};
  bool found = false;
  std::uint32_t bestSlot = 0;
  ForEachCandidate(bmin, bmax, layerMask, [&](std::uint32_t s, const Proxy& p) {
    if (!Accepts(p, layerMask)) return;
    float d = 0.0f;
    Vector3 point;
    if (!p.shape.CastSphereDown(origin, radius, d, point) || d > maxDistance) return;
    // Nearest wins; equal distances go to the lower slot so the answer is repeatable.
    if (found && (d > hit.distance || (d == hit.distance && s > bestSlot))) return;
    found = true;
    bestSlot = s;
    hit.distance = d;
    hit.point = point;
    hit.collider = p.collider;
    const Vector3 c{origin.x, origin.y - d, origin.z};
    hit.normal = (c - point).sqrMagnitude() > 1e-12f ? (c - point).normalized() : Vector3::up();
  });
  return found;
}

Vector3 PhysicsWorld::ClosestPoint(const Collider& collider, Vector3 point) { return collider.ClosestPoint(point); }

}  // namespace platform
