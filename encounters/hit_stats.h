#pragma once
// What a hit reads of the weapons at the moment it lands, asked by the
// source that dealt it: the weapon's damage in force, the tick period of an
// area weapon, the damage module's percentage, and what a missile or rocket
// does once it struck. The weapon roster (WeaponManager) answers it from the
// statistics in force of the manager of that weapon, so a level-up or a
// module between two contacts counts at the next one; nothing is copied or
// bound ahead. With no roster in the scene a hit reads 0.
#include "encounters/hit_sources.h"
#include "platform/math/vector3.h"

namespace platform {
class GameObject;
}

namespace swarmfall {

class HitStats {
 public:
  static inline HitStats* scr = nullptr;  ///< the scene's roster; set in its constructor, cleared when it goes

  virtual int WeaponDamage(HitSources::Source s) const = 0;    ///< the weapon's `currentStats.damage`; 0 for a non-weapon
  virtual float WeaponPeriod(HitSources::Source s) const = 0;  ///< s between an area weapon's ticks; 0 for a contact weapon
  virtual int DamageBonusPercent() const = 0;                  ///< the damage module's `currentStat` (0 while not owned)
  virtual void MissileStruck(platform::GameObject& missile, float delay) = 0;  ///< deactivates after `delay` s
  virtual void RocketStruck(platform::GameObject& rocket, platform::Vector3 where) = 0;  ///< explodes there

 protected:
  ~HitStats() = default;
};

}  // namespace swarmfall
