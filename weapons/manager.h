#pragma once
// The base of every weapon manager (KunaiManager, RocketManager, ...). A
// manager sits under the roster's object, so it moves with the player; it
// owns the weapon's six rows of statistics and the row in force, its cooldown
// timer, the pool of instances, the level and evolution state and the item
// record `info`. Its own object is off until the weapon is bought.
//
// Levels: Buy -> 0; each LevelUp +1 up to 4 (`max`); Evolve 4 -> 5 once, and
// only while `info.canEvolve` (the paired module is owned). Nothing lowers a
// level during a scene; a restored run replays LevelUp.
//
// Statistics in force: SetClass copies row `level` into `currentStats` and so
// drops any module bonus; RefreshStats (the roster's, after every level-up
// choice) puts the bonuses back: attack speed shortens the cooldown
// (c + c * s / -100), range scales every instance by 1 + r / 100, duration
// lengthens the drill's life. Damage bonuses are the targets' business.
//
// A concrete manager derives from ManagerOf<Stats>, which holds the rows.
// Its own header declares its Stats, one record per row (levels 1..5, then
// 5 for the evolved weapon): `n` is the row's label ("Level 1" .. "Level
// 5", "Evolved Stats"), which the game never reads; its ReadRows reads them
// (WeaponContent's checks). Instances keep a pointer to `currentStats`, so
// a bonus or a level-up reaches the weapons already in flight.
#include <algorithm>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/resources/resources.h"
#include "platform/scene/component.h"
#include "weapons/weapon_content.h"
#include "weapons/weapon_look.h"
#include "weapons/weapon_manager.h"

namespace platform {
class Transform;
}

namespace swarmfall {

class Damageable;
class Info;
class Weapon;

class Manager : public platform::Component {
 public:
  platform::Transform* tr = nullptr;  ///< the anchor: idle instances rest here, aim starts here
  int poolCount = 0;                  ///< instances CreatePool makes (content)
  Weapon* pref = nullptr;             ///< the instance template (kept hidden)
  Weapon* insPref = nullptr;          ///< the instance CreatePool made last
  std::vector<Weapon*> prefs;         ///< idle instances, ready for Work
  std::vector<Weapon*> allPrefs;      ///< every instance of the pool, idle or busy
  int level = 0;                      ///< 0 after buying, 4 at the top, 5 evolved
  int index = 0;                      ///< save index, equal to the weapon's Weapons value
  bool bought = false;
  bool mainWeapon = false;            ///< the run's start weapon: drives the reload bar
  bool max = false;                   ///< level 4 reached
  bool evolved = false;
  Info* info = nullptr;               ///< the weapon's item record
  WeaponLook look;                    ///< the instances' looks ("look" of its content), read before the template

  // Once per scene, by the roster, in its fixed order.
  virtual void Init(WeaponManager::Weapons weapon);
  void CreatePool();
  virtual void Buy();
  virtual void LevelUp();  ///< buys, raises one level, or evolves at the top
  virtual void Evolve();
  virtual void RefreshStats() = 0;
  void Save() const;  ///< bought: appends {index, level} to the save record's weapons

  // Content of the weapon ("Weapons/<Name>"): poolCount, the six rows, own tuning.
  virtual void Load(const platform::ContentReader& in) = 0;
  // Builds the hidden template instance `pref` under this manager (before Init).
  virtual Weapon* BuildTemplate(platform::World& world) = 0;
  virtual int Damage() const = 0;  ///< currentStats.damage
  // The period at which the targets inside an area weapon take its damage
  // (the force field's and the flame's cooldown in force); 0 for the weapons
  // that strike by contact.
  virtual float TickPeriod() const { return 0.0f; }

 protected:
  virtual void SetClass() = 0;  ///< row `level` -> currentStats

  // Module bonuses as RefreshStats applies them.
  static float WithAttackSpeed(float b);        ///< b + b * s / -100, single precision
  static float WithDuration(float b);           ///< b + b * d / 100
  static platform::Vector3 RangeScale();        ///< (1, 1, 1) * (1 + r / 100)
  void ScaleInstances(platform::Vector3& increasedScale) const;  ///< range bonus onto every instance

  // The main weapon's reload bar: emptied when it fires, then filled with the timer.
  void ResetReloadBar() const;
  void ShowReload(float timer, float cooldown) const;

  // The step of the aimed salvo weapons: once `timer` is past `cooldown` and
  // an instance is idle, asks the roster for the sorted targets within
  // `radius`. True when some came back: `targets` holds the roster's shared
  // list, the timer is reset and the bar emptied. Else the timer runs on.
  bool FoundTargets(float& timer, float cooldown, float radius, std::vector<Damageable*>*& targets);
  static bool Running();  ///< the session's UpdateCheck(false): started, not paused, player alive
};

// Holds the six rows of one manager kind and the row in force.
template <class Stats>
class ManagerOf : public Manager {
 public:
  using LevelStats = Stats;
  static constexpr int kRows = 6;

  std::vector<Stats> levelStats;  ///< rows 0..4 the levels, 5 the evolved weapon
  Stats currentStats;             ///< the statistics in force; instances point here
  platform::Vector3 increasedScale{1, 1, 1};  ///< the range bonus scale

  int Damage() const override { return currentStats.damage; }

 protected:
  const Stats* Row() const {  ///< the table row of `level`, or null
    return level >= 0 && level < static_cast<int>(levelStats.size()) ? &levelStats[static_cast<std::size_t>(level)]
                                                                      : nullptr;
  }
  void SetClass() override {
    if (const Stats* row = Row()) currentStats = *row;
  }
  // The usual refresh: the attack-speed bonus on the cooldown field, the range bonus on every instance.
  void RefreshCooldownAndScale(float Stats::*cooldown) {
    const Stats* row = Row();
    if (!row) return;
    currentStats.*cooldown = WithAttackSpeed(row->*cooldown);
    ScaleInstances(increasedScale);
  }
  // After the rows are read: a pool at least as large as `salvo(row)` for every row.
  template <class Salvo>
  void SizePool(const platform::ContentReader& in, Salvo salvo) {
    // In double: a salvo worked out from a long life and a short cooldown may
    // not fit an int, and must still be refused rather than wrap.
    double largest = 1.0;
    for (const Stats& s : levelStats) largest = std::max(largest, static_cast<double>(salvo(s)));
    poolCount = WeaponContent::PoolCount(in, largest);
  }
};

}  // namespace swarmfall
