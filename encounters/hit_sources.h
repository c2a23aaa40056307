#pragma once
// The game scene's damage-routing table: what a hit reads from the weapon
// roster at the moment of contact (each weapon's damage and tick period in
// force, the damage-bonus module's percentage), what a missile or rocket does
// once it has struck, and how much damage each source has dealt this scene.
//
// One HitSources component lives in the game scene (BuildEncounters makes it)
// and is reached through the static calls below, like every scene-wide
// component. Its table dies with the scene, so the plain pointers bound into
// it can never outlive what they point at; after a reload the new scene starts
// with an empty table. With no table in the scene the calls are no-ops and the
// reads give 0 damage / 0 s / 0 %.
//
// How a weapon plugs in (one line each, when its manager initialises):
//   HitSources::Bind(HitSources::Source::Kunai, &currentStats.damage, &currentStats.cooldown);
//   HitSources::BindDamageBonus(&damageModule.currentStat);
//   HitSources::BindReactions(&MissileStruck, &RocketStruck);  // the two weapons' callbacks
// and every hit names who dealt it:
//   damageable->GetDamage(currentStats.damage, false, HitSources::Source::Kunai);
// `Source` counts the weapons in the roster's `Weapons` order (the rows of
// encounters/weapon_kinds.h), so `static_cast<HitSources::Source>(weaponIndex)`
// names a weapon's source; the pickups' bomb and the revive blast follow.
#include <cstddef>

#include "encounters/weapon_kinds.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {
class GameObject;
}

namespace swarmfall {

class HitSources : public platform::Component {
 public:
#define SWARMFALL_SOURCE(id, ...) id,
  enum class Source {
    SWARMFALL_WEAPON_KINDS(SWARMFALL_SOURCE)
    Bomb,    ///< the bomb pickup's blast
    Revive,  ///< the blast around a revived player
    Count
  };
#undef SWARMFALL_SOURCE
  static constexpr std::size_t kCount = static_cast<std::size_t>(Source::Count);
  static constexpr std::size_t kWeaponCount = static_cast<std::size_t>(Source::Bomb);  ///< sources that are weapons
  static constexpr float kMissileDeactivateDelay = 2.0f;  ///< s a missile flies on after striking a target

  using MissileHit = void (*)(platform::GameObject& missile, float delay);            ///< deactivate after `delay` s
  using RocketHit = void (*)(platform::GameObject& rocket, platform::Vector3 where);  ///< explode there

  static inline HitSources* scr = nullptr;  ///< the game scene's table; set when created, cleared when its scene unloads

  HitSources();
  void OnDestroy() override;

  static void Bind(Source s, const int* damage, const float* cooldown);
  static void BindDamageBonus(const int* percent);
  static void BindReactions(MissileHit missile, RocketHit rocket);

  static int Damage(Source s);
  static float Cooldown(Source s);
  static int DamageBonus();  ///< % of the damage module in force (0 while not owned)
  // The source a collider tag names: one of the weapons whose contacts the
  // targets route (the kinds table's `routed` rows: "Kunai", "Saw", "Rocket",
  // ...); false for any other tag (compared exactly).
  static bool FromTag(const char* tag, std::size_t length, Source& out);
  static const char* Name(Source s);  ///< "Kunai", "Circle3", "Bomb", ...
  // A missile that struck is sent back after kMissileDeactivateDelay; a rocket explodes at `where`.
  static void MissileStruck(platform::GameObject& missile);
  static void RocketStruck(platform::GameObject& rocket, platform::Vector3 where);

  // Damage a target actually took from `s` (after the bonus); summed per scene.
  static void Record(Source s, int taken);
  static long Dealt(Source s);  ///< total this scene

  // A hit of `dmg` with `percent` % bonus: 32-bit product, divided as a
  // float, truncated toward zero, added to the hit.
  static int WithBonus(int dmg, int percent);

 private:
  struct Entry {
    const int* damage = nullptr;
    const float* cooldown = nullptr;
    long dealt = 0;
  };
  Entry entries_[kCount]{};
  const int* damageBonus_ = nullptr;
  MissileHit missileHit_ = nullptr;
  RocketHit rocketHit_ = nullptr;
};

}  // namespace swarmfall
