#pragma once
// A breakable crate. The spawn director places crates 30 units from the
// player on the level's crate curve; while whole a crate blocks the horde's
// paths, and any hit breaks it into pieces that burst apart. By its drop rate
// a break releases one of its own three pickups (magnet, health or bomb,
// equally likely) where it stood.
//
// Life: pooled (hidden, in typeClass->availableCrates) -> Activate -> whole
// (hittable, an obstacle) -> Break (pieces fly; already back in the pool) ->
// hidden 1.5 s later, unless it was placed again meanwhile.
#include <vector>

#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {
class Transform;
class Collider;
class NavObstacle;
class NavAgent;
class GameObject;
class World;
}  // namespace platform

namespace swarmfall {

class Damageable;
class CrateClass;  // SpawnManager::CrateClass
class CollectableMagnet;
class CollectableHealth;
class CollectableBomb;

class Crate : public platform::Component {
 public:
  int dropRate = 30;  ///< a pickup when a whole random 0..99 is <= this: (dropRate + 1) %; never below 0
  platform::Transform* tr = nullptr;
  Damageable* damageable = nullptr;
  platform::Collider* col = nullptr;
  platform::NavObstacle* obs = nullptr;  ///< the horde paths round a whole crate
  platform::NavAgent* agent = nullptr;   ///< a still agent the horde gives way to

 private:
  CrateClass* typeClass = nullptr;
  bool breaked = false;
  CollectableMagnet* insCollectableMagnet = nullptr;
  CollectableHealth* insCollectableHealth = nullptr;
  CollectableBomb* insCollectableBomb = nullptr;

 public:
  platform::GameObject* box = nullptr;        ///< the whole look
  platform::GameObject* boxBroken = nullptr;  ///< the pieces
  std::vector<platform::Transform*> parts;    ///< the pieces' transforms
  std::vector<platform::Vector3> pos;         ///< the pieces' local positions, recorded at Init

  static constexpr float kHideDelay = 1.5f;  ///< s a broken crate's pieces stay

  void Init(CrateClass* typeClass);
  void Activate();
  void Break();
  void Deactivate();

  void Update() override;  ///< the pieces of a broken crate fly, fall and settle

  // A hidden crate of edge `size` under `parent`, tagged "Damageable" on `layer`.
  static Crate* Build(platform::World& world, platform::Transform* parent, float size, int layer);

  bool broken() const { return breaked; }
  CollectableMagnet* magnet() const { return insCollectableMagnet; }
  CollectableHealth* healthPickup() const { return insCollectableHealth; }
  CollectableBomb* bomb() const { return insCollectableBomb; }

 private:
  std::vector<platform::Vector3> spin_;      ///< per piece: degrees/s about x, y, z
  std::vector<platform::Vector3> velocity_;  ///< per piece: units/s
  float size_ = 1.4f;                        ///< edge of the whole crate, units
  void Scatter();
};

}  // namespace swarmfall
