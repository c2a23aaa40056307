#pragma once
// The base of the ten passive modules (ArmorManager, HealManager, ...). Each
// has five levels, each level one whole-number percentage, and that
// percentage in force (`currentStat`, 0 until bought) is the module's whole
// effect. The module's object is off until it is bought.
//
// The roster links the modules through this base, so Init, Buy and LevelUp
// are virtual here; each module writes its own (its Init takes the roster's
// running `index` as its save index, see WeaponManager).
#include <vector>

#include "platform/scene/component.h"
#include "weapons/weapon_manager.h"

namespace swarmfall {

class Info;

class Module : public platform::Component {
 public:
  bool makeEvolveable = false;  ///< buying it makes `evolves` evolvable
  WeaponManager::Weapons evolves = WeaponManager::Weapons::Cloaker;  ///< the paired weapon
  int level = 0;                ///< 0..4; 4 is the top level
  bool max = false;             ///< level 4 reached
  std::vector<int> levelStats;  ///< the percentage of each level, five entries
  int currentStat = 0;          ///< % in force: levelStats[level] once bought, else 0
  Info* info = nullptr;         ///< the module's item record
  bool bought = false;
  int index = 0;                ///< save index, given by Init

  virtual void Init() = 0;
  virtual void Buy() = 0;
  virtual void LevelUp() = 0;
  void Save() const;  ///< bought: appends {index, level} to the save record's modules
};

}  // namespace swarmfall
