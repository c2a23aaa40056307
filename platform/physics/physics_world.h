#pragma once
// The physics scene of one World: trigger contacts and spatial queries.
//
// Sections of physics_world.cpp:
//   registration   colliders join on enable, leave on disable (slots are reused)
//   sync           world volumes of the moving colliders are read from the
//                  transforms into proxies; each layer keeps its moving
//                  volumes in a uniform grid over the ground (PersistentGrid)
//                  from step to step, and a volume is moved in it only when
//                  the cells it covers changed (a crowd walks a few steps
//                  between cell edges); colliders at rest
//                  (Collider::SetResting) sit in a second grid per layer,
//                  entered once when they come to rest and left when they
//                  wake or leave, and are neither re-read nor re-binned while
//                  they rest
//   capacity       the proxy table and everything sized by it (lists, each
//                  layer's grid) grow together, by doubling, when a collider
//                  joins a full table: a crowd that grows during play makes
//                  a handful of allocating steps, not one per list and layer
//   fixed step     1. sync (each volume also swept from its position of the
//                     last step; a volume whose transforms did not change is
//                     kept as it was), 2. find overlapping pairs with at least
//                     one trigger, layer pair by layer pair: a layer that
//                     ignores itself costs nothing, and where one side is all
//                     triggers (gems, enemies) the smaller side looks into the
//                     larger side's grid, so a thousand gems lying about cost
//                     one look from the player; moving volumes look into
//                     the grids of those at rest, and two at rest keep the
//                     contacts they had when the second came to rest, 3. diff with the last
//                     step's sorted pair list, 4. send the enter/exit
//                     notifications in pair order
//   queries        overlap sphere / box, downward sphere cast, closest point
//
// Fast movers: a pair that does not overlap at the end of a step but touched
// on the way (the motion since the last step is checked in sub-steps) gets
// one enter and one exit in that step. A collider that moved farther than
// `teleportDistance` in one step jumped (pool reuse, re-parenting) and is
// not swept.
//
// Queries see the volumes as of the last sync: every fixed step, and the
// first query of a frame. A collider that joins later in the frame is seen
// by the next query where it stands then, the others where they were at the
// sync. SyncTransforms() makes moves made since then visible at once. Results are ordered by proxy slot,
// which is the same on every run of the same scene.
//
// Storage: proxies live in a slot table with a free list; pair lists, event
// lists and query scratch are cleared, never freed, so steady play does not
// allocate. Pointers handed out are the colliders themselves (owned by their
// objects); a slot index is reused once its collider leaves.
#include <cstdint>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/persistent_grid.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/world.h"

namespace platform {

class GameObject;
class Transform;

class PhysicsWorld : public WorldSystem {
 public:
  static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

  // Colliders join as they are enabled; add the system to an empty world (EngineSetup).
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  float cellSize = 4.0f;           ///< world units, > 0: edge of one broadphase cell
  float teleportDistance = 10.0f;  ///< world units per step; farther moves are jumps, not sweeps

  // Layer collision matrix (symmetric). Ignored layer pairs make no trigger contacts.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Every enabled collider on an active object whose volume touches the query
  // volume and whose layer bit is in `layerMask`, triggers included. `out` is
  // cleared first; returns its size.
  int OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask, std::vector<Collider*>& out);
  int OverlapBox(Vector3 center, Vector3 halfExtents, std::uint32_t layerMask, std::vector<Collider*>& out,
                 Quaternion orientation = Quaternion::identity());
  // A sphere dropped straight down from `origin` by at most `maxDistance`:
  // the first collider it touches. One already touching at the start is hit at
  // distance 0.
  bool SphereCastDown(Vector3 origin, float radius, float maxDistance, std::uint32_t layerMask, RaycastHit& hit);
  static Vector3 ClosestPoint(const Collider& collider, Vector3 point);
  void SyncTransforms();

  std::size_t colliderCount() const { return liveCount_; }
  std::size_t contactCount() const { return prev_.size(); }  ///< trigger pairs touching after the last step

  void FixedStep(World& world) override;

  // Collider plumbing (OnEnable / OnDisable).
  void Register(Collider* c);
  // Makes room for `more` colliders besides those registered now, in the
  // collider table and the grids of the layers in use, so a scene that knows
  // its pools registers them all without growing anything.
  void ReserveMore(std::size_t more);
  // Gives the layers of every collider in `root`'s tree (inactive ones too)
  // their grids now, so a pooled object's first activation in play (a boss,
  // its walls and projectiles) does not make them. After ReserveMore.
  void ReserveLayersOf(const GameObject& root);
  void Unregister(Collider* c);
  void Wake(Collider* c);  ///< a collider at rest is about to move (SetResting(false))

 private:
  struct Proxy {
    Collider* collider = nullptr;  ///< null: free slot
    const GameObject* object = nullptr;  ///< the collider's object (one object never touches itself)
    std::uint32_t serial = 0;      ///< unique per registration; 0 when free
    std::uint32_t layer = 0;
    bool trigger = false;
    bool hasPrev = false;  ///< prevCenter is from the last step
    bool rests = false;    ///< in its layer's grid of volumes at rest
    bool inGrid = false;   ///< in the moving grid of layer `gridLayer`
    std::uint32_t gridLayer = 0;
    std::uint32_t listIndex = 0;  ///< its place in moving_, or in its layer's restSlots while it rests
    PersistentGrid::CellRange cells;  ///< the cells it occupies in the grid it is in (moving or at rest)
    std::uint32_t gridNode = PersistentGrid::kNone;  ///< its handle in that grid
    ColliderShape shape;
    // What `shape` was built from: the collider's transform and its parent's
    // local poses (links 0 and 1) and the collider's own inputs. While they
    // are the same, bit for bit, the shape is too (a pile of gems lying still).
    struct Link {
      const Transform* transform = nullptr;
      Vector3 position{};
      Quaternion rotation{};
      Vector3 scale{};
    };
    static constexpr int kMaxLinks = 2;
    Link links[kMaxLinks];
    int linkCount = 0;  ///< 0: not cached (a new collider, or a deeper hierarchy)
    Collider::ShapeInputs inputs;
    Vector3 prevCenter{};
    Vector3 sweptMin{}, sweptMax{};  ///< bounds of the motion since the last step
  };
  struct Pair {
    std::uint64_t key = 0;  ///< lower serial << 32 | higher serial
    std::uint32_t slotA = 0, slotB = 0, serialA = 0, serialB = 0;
  };
  struct Event {
    Pair pair;
    bool exit = false;
  };

  void ReadVolume(Proxy& p);
  static void PrefetchVolume(const Proxy& p);  ///< asks for the memory ReadVolume will read
  void Sync(bool sweep);
  void Reserve(std::size_t proxies);
  static void UpdateShape(Proxy& p);
  void EnsureSynced();
  void FindPairs();
  // Cheapest tests first, inline where the grids are walked: the layers, then
  // the swept bounds, all from the proxies; most candidates stop here.
  void TestPair(std::uint32_t a, std::uint32_t b) {
    const Proxy& pa = proxies_[a];
    const Proxy& pb = proxies_[b];
    if (a == b || ((layerCollides_[pa.layer] >> pb.layer) & 1u) == 0) return;
    if (!(pa.sweptMin.x <= pb.sweptMax.x && pb.sweptMin.x <= pa.sweptMax.x && pa.sweptMin.z <= pb.sweptMax.z &&
          pb.sweptMin.z <= pa.sweptMax.z && pa.sweptMin.y <= pb.sweptMax.y && pb.sweptMin.y <= pa.sweptMax.y))
      return;  // a broken (NaN) bound touches nothing
    TestShapes(a, b);
  }
  void TestShapes(std::uint32_t a, std::uint32_t b);  ///< the volumes themselves, then the sweep
  bool TouchedOnTheWay(const Proxy& a, const Proxy& b) const;
  void Diff();
  void Dispatch();
  void Notify(std::uint32_t slot, std::uint32_t serial, std::uint32_t otherSlot, std::uint32_t otherSerial, bool exit);
  bool Live(std::uint32_t slot, std::uint32_t serial) const {
    return slot < proxies_.size() && proxies_[slot].serial == serial && serial != 0;
  }
  std::uint32_t NextStamp();
  bool Accepts(const Proxy& p, std::uint32_t layerMask) const {
    return p.collider && ((layerMask >> p.layer) & 1u);
  }
  template <class F>
  void ForEachCandidate(Vector3 boundsMin, Vector3 boundsMax, std::uint32_t layerMask, F&& f);
  int Query(const ColliderShape& q, std::uint32_t layerMask, std::vector<Collider*>& out);

  std::vector<Proxy> proxies_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t liveCount_ = 0;
  std::uint32_t nextSerial_ = 1;
  std::uint32_t layerCollides_[32];  ///< bit j of entry i: layers i and j make contacts

  struct LayerGrid {
    PersistentGrid grid;                  ///< the layer's moving proxies, binned by their swept volumes at the last sync
    std::vector<std::uint32_t> slots;     ///< the layer's live proxies in its grid, as of the last sync
    std::vector<std::uint32_t> triggers;  ///< those of them that are triggers
    PersistentGrid rest;                  ///< the layer's proxies at rest
    std::vector<std::uint32_t> restSlots;
    std::size_t restTriggers = 0;         ///< how many of restSlots are triggers
    bool inUse() const { return slots.capacity() != 0; }
    void Reserve(std::size_t n) {  ///< room for `n` proxies in the lists and the grids
      slots.reserve(n);
      triggers.reserve(n);
      grid.Reserve(n);
      restSlots.reserve(n);
      rest.Reserve(n);
    }
  };
  // How a pass of FindPairs treats what it finds in a grid.
  enum class Look { Every, NonTriggers, SameLayer };
  void LookInto(const std::vector<std::uint32_t>& from, const PersistentGrid& grid, Look look);
  // Each moving proxy of `from` against the proxies at rest of `layer` (a trigger among each two).
  void LookIntoRest(const std::vector<std::uint32_t>& from, const LayerGrid& layer);
  bool CanRest(const Proxy& p) const;  ///< small enough for the rest grid
  void EnterRest(std::uint32_t slot);
  void LeaveRest(std::uint32_t slot);
  void AddMoving(std::uint32_t slot);
  void RemoveMoving(std::uint32_t slot);
  void ReRest();  ///< the cell size changed: every proxy at rest is binned anew
  void LeaveGrid(Proxy& p, std::uint32_t slot);  ///< out of the moving grid it is in, if any
  void Bin(Proxy& p, std::uint32_t slot);        ///< into its layer's moving grid by its swept volume, or the big list
  Pair MakePair(std::uint32_t a, std::uint32_t b) const;
  LayerGrid layers_[32];
  std::uint32_t populated_ = 0;              ///< layers with a grid proxy at the last sync
  std::uint32_t restLayers_ = 0;             ///< layers with a proxy at rest
  float restCellSize_ = 0.0f;                ///< the cell size the rest grids were built with
  float gridCellSize_ = 0.0f;                ///< the cell size the moving grids were built with
  std::vector<std::uint32_t> moving_;        ///< live proxies not at rest
  std::vector<std::uint32_t> toRest_;        ///< scratch: proxies coming to rest in this sync
  std::vector<Pair> restPairs_;              ///< touching pairs of two proxies at rest
  std::vector<std::uint32_t> bigSlots_;      ///< live proxies kept out of the grids (and those joined since the sync)
  std::vector<std::uint32_t> triggerSlots_;  ///< live trigger proxies in the grids
  std::vector<std::uint32_t> stamp_;         ///< per slot: last visit, to skip repeats
  std::uint32_t stampValue_ = 0;
  std::vector<std::uint32_t> joined_;  ///< slots registered since the last sync
  long syncedFrame_ = -1;     ///< Time::frameCount() of the last sync

  std::vector<Pair> prev_, curr_, transient_;
  std::vector<Event> events_;
  std::vector<std::uint32_t> results_;
};

}  // namespace platform
