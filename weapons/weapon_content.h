#pragma once
// Reads the weapons' tuning from content and checks it, so a bad table stops
// at start-up with one line naming the file, the field and what was expected.
// Each manager reads its own rows (its ReadRows) with the checks below.
//   "Weapons/Roster":  startWeapon, maxWeaponCount, maxModuleCount, healPerc,
//                      circleGap, weaponLayer, the icon names
//   "Weapons/<Name>":  poolCount and `levelStats`, six rows (levels 1..5, then
//                      the evolved weapon), plus the weapon's own values
// Every row is labelled on loading: "Level 1" .. "Level 5", "Evolved Stats".
#include <string>
#include <vector>

#include "platform/resources/resources.h"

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

  static constexpr int kRows = 6;

  // The six rows of "levelStats", each labelled ("Level 1" .. "Level 5",
  // "Evolved Stats") and filled by `fill(row reader, stats)`.
  template <class Stats, class Fill>
  static void Table(const platform::ContentReader& in, std::vector<Stats>& rows, Fill fill);
  // The checks of a row's fields.
  static int Damage(const platform::ContentReader& r, const char* key);  ///< a whole number >= 0
  static int Count(const platform::ContentReader& r, const char* key);   ///< 1 .. kMaxCount
  // Times and distances: a salvo's pool, a query's cells and a frame's loops are sized from them.
  static float Seconds(const platform::ContentReader& r, const char* key);  ///< kMinSeconds .. kMaxSeconds
  static float Distance(const platform::ContentReader& r, const char* key, bool zeroAllowed);  ///< up to kMaxDistance
};

template <class Stats, class Fill>
void WeaponContent::Table(const platform::ContentReader& in, std::vector<Stats>& rows, Fill fill) {
  const platform::ContentReader table = in.Array("levelStats");
  if (table.size() != kRows) in.Fail("levelStats", "six rows: levels 1 to 5, then the evolved weapon");
  rows.clear();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const platform::ContentReader r = table.At(i);
    Stats s;
    s.n = i + 1 < table.size() ? "Level " + std::to_string(i + 1) : "Evolved Stats";
    fill(r, s);
    rows.push_back(s);
  }
}

}  // namespace swarmfall
