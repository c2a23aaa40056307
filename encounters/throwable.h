#pragma once
// A boss projectile. Pooled with its boss; thrown from the boss's launch point
// along a direction, it flies straight at the boss's bullet speed, spins, and
// bounces off arena walls (at most once per 0.15 s); after the boss's bullet
// life time it returns to the pool. The object is tagged "Throwable": the
// player takes the boss's projectile damage on contact, and the projectile
// flies on.
//
// Life: at rest (child of the boss, hidden, in boss->throwables) -> Throw
// (under GameManager::objects, flying) -> Deactivate after bulletLifeTime.
// Projectiles in flight when the boss dies finish their flight.
#include <vector>

#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {
class Transform;
class GameObject;
class World;
class Collider;
}  // namespace platform

namespace swarmfall {

class Boss;

class Throwable : public platform::Component {
 public:
  platform::Transform* tr = nullptr;
  platform::Transform* pivot = nullptr;          ///< spins one turn a second about its x axis
  std::vector<platform::GameObject*> trails;     ///< streaks behind the projectile, restarted per throw
  std::vector<platform::GameObject*> bullets;    ///< alternative looks, one shown per throw

 private:
  Boss* boss = nullptr;           ///< the owner
  bool isThrowed = false;         ///< in flight
  float timer = 0.0f;             ///< s in flight
  int rand = 0;                   ///< index of the shown look
  platform::Vector3 reflect{};    ///< last reflected direction
  platform::Vector3 dir{};        ///< last wall normal (toward the wall)
  float reclectTimer = 0.0f;      ///< s since the last bounce

 public:
  static constexpr float kBounceGuard = 0.15f;  ///< s: two walls touched within this bounce once

  void Init();
  void Throw(Boss* boss, platform::Vector3 startPos, platform::Vector3 dir);  ///< startPos in the boss's space
  void Deactivate();

  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;

  // A hidden projectile like `templ` (the default one when null) under `parent`.
  static Throwable* Build(platform::World& world, platform::Transform* parent, const Throwable* templ);
  float radius = 0.35f;  ///< units, the trigger's radius

  // Read-outs for tests.
  bool thrown() const { return isThrowed; }
  int shownLook() const { return rand; }
  platform::Vector3 lastWallNormal() const { return dir; }
};

}  // namespace swarmfall
