#pragma once
// The one persistent record of the game: the level reached, the privacy
// policy flag and the run in progress. Kept in memory by the shell (SA) and
// written whole to the save file.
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

  void ClearRun();  ///< level 0, no experience, health 100, time 0, no items
};

}  // namespace swarmfall
