#pragma once
// Reads the weapons' tuning from content and checks it, so a bad table stops
// at start-up with one line naming the file, the field and what was expected.
//   "Weapons/Roster":  startWeapon, maxWeaponCount, maxModuleCount, healPerc,
//                      circleGap, weaponLayer, the icon names
//   "Weapons/<Name>":  poolCount and `levelStats`, six rows (levels 1..5, then
//                      the evolved weapon), plus the weapon's own values
// Every row is labelled on loading: "Level 1" .. "Level 5", "Evolved Stats".
#include <vector>

#include "platform/resources/resources.h"
#include "weapons/level_stats.h"

namespace swarmfall {

class WeaponManager;

struct WeaponContent {
  static void LoadRoster(const platform::ContentReader& in, WeaponManager& roster);
  // poolCount, at least `atLeast` (the largest salvo the table asks for).
  static int PoolCount(const platform::ContentReader& in, double atLeast);
  // The ranges of a row's fields.
  static constexpr int kMaxSlots = 20;            ///< weapons or modules a run may hold
  static constexpr int kMaxCount = 100;           ///< projectiles of a salvo, targets of a chain
  static constexpr float kMinSeconds = 0.01f;     ///< cooldowns, lifetimes
  static constexpr float kMaxSeconds = 600.0f;
  static constexpr float kMaxDistance = 100.0f;   ///< world units; the screen is about 20 wide

  static void ReadRows(const platform::ContentReader& in, std::vector<CloakerStats>& rows);
  static void ReadRows(const platform::ContentReader& in, std::vector<RocketStats>& rows);
  static void ReadRows(const platform::ContentReader& in, std::vector<KunaiStats>& rows);
  static void ReadRows(const platform::ContentReader& in, std::vector<SawStats>& rows);
  static void ReadRows(const platform::ContentReader& in, std::vector<MissileStats>& rows);
  static void ReadRows(const platform::ContentReader& in, std::vector<MeteorStats>& rows);
  static void ReadRows(const platform::ContentReader& in, std::vector<BoomerangStats>& rows);
  static void ReadRows(const platform::ContentReader& in, std::vector<SumoStats>& rows);
  static void ReadRows(const platform::ContentReader& in, std::vector<DrillStats>& rows);
  static void ReadRows(const platform::ContentReader& in, std::vector<FlamethrowerStats>& rows);
  static void ReadRows(const platform::ContentReader& in, std::vector<Sumo2Stats>& rows);
  static void ReadRows(const platform::ContentReader& in, std::vector<CircleStats>& rows);

  static constexpr int kRows = 6;
};

}  // namespace swarmfall
