#pragma once
// The base of the ten passive modules (ArmorManager, HealManager, ...). Each
// has five levels, each level one whole-number percentage, and that
// percentage in force (`currentStat`, 0 until bought) is the module's whole
// effect. The module's object is off until it is bought; being on means owned.
//
// Buying, in this order: owned and listed for the save; Speed and MaxHealth
// note the player's value as their reference; the record joins the owned list
// and takes the next module slot; level 0's percentage comes into force and
// acts at once (speed, pickup radius, maximum health); the record opens; the
// partner weapon becomes evolvable; the object switches on.
// Levelling: buys when off, nothing at the top, else one level up and the new
// percentage acts at once. Weapon bonuses (attack speed, range, duration)
// reach the weapons only through the roster's RefreshStats, which the
// level-up offers run after every choice.
//
// The ten modules themselves live in progression/; this base lives with the
// roster, which holds the modules and reads their percentages.
//
// The roster links the modules through this base, so Init, Buy and LevelUp
// are virtual here; each module's Init names its own `Modules` value and
// takes the roster's running `index` as its save index (see WeaponManager).
#include <vector>

#include "platform/scene/component.h"
#include "weapons/weapon_manager.h"

namespace swarmfall {

class Info;

class Module : public platform::Component {
 public:
  static constexpr int kLevels = 5;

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
  virtual void Buy();
  virtual void LevelUp();
  void Save() const;  ///< bought: appends {index, level} to the save record's modules

 protected:
  // Init of every module: its record learns what it is, then the save index.
  void InitAs(WeaponManager::Modules module);
  // Speed and MaxHealth: remember the player's value the percentage applies to.
  virtual void TakeReference() {}
  // The effect that acts at once, at purchase and at every level-up.
  virtual void Apply(bool atPurchase) {}

 private:
  int StatOf(int lvl) const;
};

}  // namespace swarmfall
