#pragma once
// The one receiver of damage on every enemy, boss and crate. It forwards a
// hit to its owner, routes the contacts of weapon objects that do not apply
// their own damage (the weapon's tag picks the manager whose damage counts),
// and ticks the two area weapons — the force field and the flame — once per
// their cooldown while the target stands inside them.
//
// The object carrying it is tagged "Damageable" and lies on a layer of
// GameManager::damageableMask.
#include <cstdint>

#include "encounters/hit_sources.h"
#include "platform/scene/component.h"

namespace platform {
class Transform;
class Collider;
}  // namespace platform

namespace swarmfall {

class Enemy;
class Boss;
class Crate;

class Damageable : public platform::Component {
 public:
  enum class Types : std::int32_t { Enemy = 0, Boss = 1, Crate = 2 };

  Types type = Types::Enemy;           ///< which owner reference is valid
  platform::Transform* tr = nullptr;   ///< where weapons aim: the owner's own transform
  Enemy* enemy = nullptr;
  Boss* boss = nullptr;
  Crate* crate = nullptr;
  bool insideSumo = false;             ///< a "Sumo" collider is inside the volume
  float forceFieldTimer = 0.0f;        ///< s since the last force-field tick
  bool insideFlamethrower = false;     ///< a "Flamethrower" collider is inside
  float flamethrowerTimer = 0.0f;      ///< s since the last flame tick

  void Init(Enemy* e);
  void Init(Boss* b);
  void Init(Crate* c);
  // Raw weapon damage from `source`; the owner applies the damage module's
  // bonus, and what the target took is added to the source's tally.
  void GetDamage(int dmg, bool slow, HitSources::Source source);
  void Die();  ///< leaves both areas, so a pooled enemy comes back outside them
  void SumoChecker();
  void FlamethrowerChecker();

  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace swarmfall
