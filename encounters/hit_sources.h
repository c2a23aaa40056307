#pragma once
// The game scene's damage routing: which weapon a contact's tag names, what
// a hit of that weapon is worth at the moment it lands (its damage and tick
// period in force, the damage module's percentage, all asked of the weapon
// roster through HitStats by the hit's source), what a missile or rocket does
// once it has struck, and how much damage each source has dealt this scene.
//
// One HitSources component lives in the game scene (BuildEncounters makes it)
// and is reached through the static calls below, like every scene-wide
// component; its tallies die with the scene. With no table or no roster in
// the scene the calls are no-ops and the reads give 0 damage / 0 s / 0 %.
//
// Every hit names who dealt it:
//   damageable->GetDamage(HitSources::Damage(HitSources::Source::Kunai), false, HitSources::Source::Kunai);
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

  static inline HitSources* scr = nullptr;  ///< the game scene's table; set when created, cleared when its scene unloads

  HitSources();
  void OnDestroy() override;

  // What a hit of `s` is worth now, read from the roster (HitStats).
  static int Damage(Source s);
  static float Cooldown(Source s);  ///< an area weapon's tick period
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
  long dealt_[kCount]{};
};

}  // namespace swarmfall
