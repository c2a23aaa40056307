#pragma once
// What a hit reads from the weapon roster at the moment of contact: each
// routed weapon's damage and tick period in force, the damage-bonus module's
// percentage, and what a missile or rocket does once it has struck.
//
// The weapon roster binds its managers' `currentStats` fields here when it
// initialises them (the fields live as long as the scene, so plain pointers
// are safe) and clears the table when its scene unloads. An unbound source
// reads as 0 damage / 0 s; the bonus reads as 0 %.
#include <cstddef>

#include "platform/math/vector3.h"

namespace platform {
class GameObject;
}

namespace swarmfall {

class HitSources {
 public:
  // The weapon tags a target's volume reacts to, in routing order.
  enum class Source { Kunai, Saw, Boomerang, Drill, Sumo2, Missile, Rocket, Sumo, Flamethrower, Count };
  static constexpr std::size_t kCount = static_cast<std::size_t>(Source::Count);

  using MissileHit = void (*)(platform::GameObject& missile);                         ///< deactivate after 2 s
  using RocketHit = void (*)(platform::GameObject& rocket, platform::Vector3 where);  ///< explode there

  static void Bind(Source s, const int* damage, const float* cooldown);
  static void BindDamageBonus(const int* percent);
  static void BindReactions(MissileHit missile, RocketHit rocket);
  static void Clear();

  static int Damage(Source s);
  static float Cooldown(Source s);
  static int DamageBonus();  ///< % of the damage module in force (0 while not owned)
  // The source a collider tag names; false for any other tag (compared exactly).
  static bool FromTag(const char* tag, std::size_t length, Source& out);
  static void MissileStruck(platform::GameObject& missile);
  static void RocketStruck(platform::GameObject& rocket, platform::Vector3 where);

  // A hit of `dmg` with `percent` % bonus: 32-bit product, divided as a
  // float, truncated toward zero, added to the hit.
  static int WithBonus(int dmg, int percent);

 private:
  struct Entry {
    const int* damage;
    const float* cooldown;
  };
  static inline Entry entries_[kCount]{};
  static inline const int* damageBonus_ = nullptr;
  static inline MissileHit missileHit_ = nullptr;
  static inline RocketHit rocketHit_ = nullptr;
};

}  // namespace swarmfall
