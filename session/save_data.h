#pragma once
// The one persistent record of the game: the level reached, the privacy
// policy flag and the run in progress. Kept in memory by the shell (SA) and
// written whole to the save file.
#include <string>
#include <vector>

namespace swarmfall {

struct EquipmentData {
  int index = 0;  ///< save index of the weapon or module
  int level = 0;  ///< 0-based level index
};

// A list that remembers, like the save file's lists, how many entries were
// ever appended to it (its change counter) and its growth capacity.
struct EquipmentList {
  std::vector<EquipmentData> items;
  int version = 0;  ///< entries appended since the list was made

  void Add(EquipmentData d) {
    items.push_back(d);
    ++version;
  }
  int size() const { return static_cast<int>(items.size()); }
  bool empty() const { return items.empty(); }
  // 0 for a list that never held an entry, else the smallest of 4, 8, 16, ... that holds them.
  int capacity() const;
};

class SaveData {
 public:
  bool privacyPolicyAccepted = false;
  int level = 0;         ///< index of the level to play next, 0-based
  int playerLevel = 0;   ///< player level of the run in progress, 0-based
  int levelStarts = 0;   ///< reported in analytics; nothing changes it
  float playerXP = 0.0f;
  int playerHealth = 100;
  float gameTime = 0.0f;  ///< s
  EquipmentList weaponDatas;  ///< owned weapons in order of purchase
  EquipmentList moduleDatas;  ///< owned modules in order of purchase

  // What a save file may hold; anything else is damage or tampering. Generous
  // for play (a level a minute for two years, a whole day in one level) and
  // far from overflowing the sums made with them.
  static constexpr int kMaxLevel = 1000000;
  static constexpr int kMaxPlayerLevel = 10000;
  static constexpr int kMaxHealth = 1000000;
  static constexpr int kMaxItemLevel = 64;
  static constexpr float kMaxPlayerXP = 1e9f;
  static constexpr float kMaxGameTime = 86400.0f;  ///< s

  void ClearRun();  ///< level 0, no experience, health 100, time 0, no items
  // Puts every field outside its range (or not a finite number) back to the
  // value of a new record and drops items with an impossible level. Returns
  // what it changed, e.g. "level -3, gameTime nan" (empty: all was well).
  std::string Sanitize();
};

}  // namespace swarmfall
