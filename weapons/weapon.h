#pragma once
// One instance of a weapon: a kunai, a rocket, a boomerang... Its manager
// (Manager) builds a pool of them before play and hands an idle one a job
// through Work; the instance then flies or acts on its own and puts itself
// back into its manager's idle list (`prefs`) when it is done.
//
// Contract of a pooled instance:
//   Init        switch the object off (once, when the pool is built)
//   Work        leave the manager for the world container `objects` keeping
//               the world pose, take the pose from the arguments, leave
//               `prefs`, switch on, start moving
//   deactivate  back under the manager's `tr`, local pose and motion state
//               reset, object off, appended to `prefs`
//   Evolve      `normal` off, `evolved` on
//
// Work is one overloaded operation with one overload per weapon that hands
// out instances; each weapon class overrides only its own.
#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace platform {
class GameObject;
class Transform;
class World;
}  // namespace platform

namespace swarmfall {

class Damageable;
class Manager;
class Spinner;
struct WeaponLook;
// The rows of the weapons that hand out instances (each declared with its manager).
struct CloakerStats;
struct RocketStats;
struct KunaiStats;
struct MissileStats;
struct MeteorStats;
struct BoomerangStats;
struct DrillStats;
struct Sumo2Stats;

class Weapon : public platform::Component {
 public:
  platform::Transform* tr = nullptr;      ///< root: moved, rotated and scaled by the weapon code
  platform::Transform* pivot = nullptr;   ///< child carrying the visible body; spun, lowered or hidden
  platform::GameObject* normal = nullptr;   ///< the body before evolution
  platform::GameObject* evolved = nullptr;  ///< the body after evolution
  Manager* manager = nullptr;             ///< the manager whose pool this instance belongs to
  const WeaponLook* look = nullptr;       ///< the manager's look it was built from (its copies too)

  virtual void Init() {}
  virtual void Activate() {}
  virtual void Deactivate(float delay) {}
  virtual void Evolve() {}
  virtual void Work(const CloakerStats& _stats, Damageable* _target) {}
  virtual void Work(const RocketStats& _stats, platform::Vector3 _dir) {}
  virtual void Work(const KunaiStats& _stats, platform::Vector3 _dir) {}
  virtual void Work(const MissileStats& _stats, Damageable* _target) {}
  virtual void Work(const MeteorStats& _stats, Damageable* target) {}
  virtual void Work(platform::Vector3 _dir, const BoomerangStats& _stats) {}
  virtual void Work(platform::Vector3 _dir, const DrillStats& _stats) {}
  virtual void Work(const Sumo2Stats& _stats, platform::Vector3 _dir) {}

  // A new instance like this one (its objects, looks and volumes) under
  // `parent`; the manager's pool is made of copies of its template.
  virtual Weapon* Copy(platform::World& world, platform::Transform* parent) const = 0;

  // Builds the usual root of an instance: a hidden object under `parent` on
  // the weapons' layer with `tag`, and its `pivot` child at `pivotHeight`;
  // the instance remembers `look` for its copies.
  template <class W>
  static W* BuildRoot(platform::World& world, platform::Transform* parent, const char* name, const char* tag,
                      float pivotHeight, const WeaponLook& look);

 protected:
  // The look's two bodies under `parent` (the pivot unless given): `normal`
  // shown, `evolved` hidden. Returns the evolved body's spinner and the
  // normal's, where they spin, for a weapon that drives them.
  struct Spins {
    Spinner* normal = nullptr;
    Spinner* evolved = nullptr;
  };
  Spins PutOnLook(platform::World& world, platform::Transform* parent = nullptr);
  void ShowEvolvedBody();  ///< `normal` off, `evolved` on
  // The steps every pooled instance shares.
  void LeaveForWorld();   ///< `tr` into the session's `objects`, world pose kept
  void ComeHome();        ///< `tr` back under the manager's anchor, world pose kept
  void LeavePool();       ///< out of the manager's `prefs`, object on
  void ReturnToPool();    ///< object off, appended to the manager's `prefs`

 private:
  static platform::GameObject* CreateRoot(platform::World& world, platform::Transform* parent, const char* name,
                                          const char* tag);
  void AttachPivot(float pivotHeight);
};

template <class W>
W* Weapon::BuildRoot(platform::World& world, platform::Transform* parent, const char* name, const char* tag,
                     float pivotHeight, const WeaponLook& look) {
  platform::GameObject* go = CreateRoot(world, parent, name, tag);
  W* w = go->template AddComponent<W>();
  w->tr = go->tr();
  w->look = &look;
  w->AttachPivot(pivotHeight);
  return w;
}

}  // namespace swarmfall
