#pragma once
// The weapon roster of the game scene: it links all sixteen weapon managers
// and all ten passive modules, and it alone knows their order.
//
// Sections:
//   1. the two enumerations and the icon records
//   2. the roster's fields (limits, the 26 links, the owned lists)
//   3. roster operations: Init, Activate, RefreshStats, Save, MakeEvolveable,
//      GetSprite, GetACircle, the developer keys
//   4. target queries for the weapons
//
// Order. `Init` initialises the weapon managers in the order of the
// `Weapons` values, the rows of the weapon kinds table
// (encounters/weapon_kinds.h: Cloaker 0 .. Sumo2 10, Circle1 .. Circle5 11 .. 15), each
// taking the roster's running `index` as its save index; then it restarts the
// count and initialises the modules in the order Armor 0, Heal 1, Speed 2,
// Magnet 3, ExpGain 4, MaxHealth 5, AttackSpeed 6, Range 7, Damage 8,
// Duration 9 (note Range/Damage: the save index differs from `Modules`).
// These indices are what the save file stores, so the order never changes.
//
// Where the managers plug in. The scene builder (weapons/weapons_builder.cpp)
// fills `weaponLinks` from the kinds table, one manager per row; the named
// links (`kunaiManager`, `circleWeaponManager3`, ...) are views of its
// entries. The modules' builder fills their links:
//     roster.armor = <the module's builder>(world, roster);   // progression
// An empty link is skipped by every walk of the roster (Init, RefreshStats,
// the keys), so the indices stay right whichever managers exist.
//
// Queries. Every query is one physics overlap on GameManager::damageableMask
// and turns each collider into the Damageable on its own object. None of them
// touches the heap once warm: the sorting queries reuse working lists and the
// area queries hand out pooled arrays (TargetArray).
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "encounters/target_array.h"
#include "encounters/weapon_kinds.h"
#include "encounters/hit_stats.h"
#include "encounters/target_query.h"
#include "session/loadout.h"

namespace platform {
class Collider;
}

namespace swarmfall {

struct EquipmentList;

class Manager;
class Module;
class Info;
class Damageable;

class WeaponManager : public platform::Component, public TargetQuery, public HitStats, public Loadout {
 public:
  // ---- 1. enumerations and icons --------------------------------------------
  // Cloaker 0, Rocket 1, Kunai 2, Saw 3, Missile 4, Meteor 5, Boomerang 6,
  // Sumo 7, Drill 8, Flamethrower 9, Sumo2 10, Circle1 .. Circle5 11 .. 15:
  // one value per row of the weapon kinds table.
  using Weapons = WeaponKinds::Id;
  enum class Modules : int {
    Armor = 0, Heal = 1, Speed = 2, Magnet = 3, ExpGain = 4, MaxHealth = 5, AttackSpeed = 6, Damage = 7,
    Range = 8, Duration = 9
  };
  static constexpr int kWeaponCount = WeaponKinds::kCount;
  static constexpr int kModuleCount = 10;

  // Sprite names of the icons by their content keys ("kunai", "evoKunai",
  // ...): the normal and the evolved icon of every weapon, under the keys
  // its row in the kinds table names (the circles show their weapon's pair).
  struct WeaponSprites {
    std::map<std::string, std::string, std::less<>> byKey;
  };
  struct ModuleSprites {
    std::string armor, magnet, heal, speed, expGain, maxHealth, attackSpeed, range, damage, duration;
  };
  // The orbit of one orbiting-circle weapon.
  struct Circle {
    float gap = 0.0f;  ///< world units from the player
  };

  // ---- 2. fields --------------------------------------------------------------
  static inline WeaponManager* scr = nullptr;  ///< the scene's roster; set in the constructor

  Weapons startWeapon = Weapons::Kunai;  ///< what a fresh run starts with
  int maxWeaponCount = 6;                ///< different weapons the player may own
  int maxModuleCount = 6;                ///< different modules the player may own
  int healPerc = 30;                     ///< % of base health the heal offer restores
  float circleGap = 1.5f;                ///< world units between successive orbit rings
  int weaponLayer = 12;                  ///< physics layer of every weapon instance (touches only targets)

  std::array<Manager*, kWeaponCount> weaponLinks{};  ///< one manager per weapon kind, in `Weapons` order
#define SWARMFALL_WEAPON_LINK(id, save, manager, link, ...) Manager*& link = weaponLinks[save];
  SWARMFALL_WEAPON_KINDS(SWARMFALL_WEAPON_LINK)  // cloakerManager .. circleWeaponManager5
#undef SWARMFALL_WEAPON_LINK
  std::vector<Manager*> managers;  ///< bought weapon managers, in order of purchase (Buy appends)

  Module* armor = nullptr;
  Module* heal = nullptr;
  Module* speed = nullptr;
  Module* magnet = nullptr;
  Module* expGain = nullptr;
  Module* maxHealth = nullptr;
  Module* attackSpeed = nullptr;
  Module* range = nullptr;
  Module* damage = nullptr;
  Module* duration = nullptr;
  std::vector<Module*> modules;  ///< bought modules, in order of purchase (Buy appends)

  std::vector<Info*> weaponInfos;      ///< every weapon that can be offered, in scene order
  std::vector<Info*> moduleInfos;      ///< every module that can be offered
  std::vector<Info*> ownedWeaponList;  ///< owned weapons' records, in order of purchase
  std::vector<Info*> ownedModuleList;  ///< owned modules' records, in order of purchase
  WeaponSprites weaponSprites;
  ModuleSprites moduleSprites;
  std::vector<std::unique_ptr<Circle>> circles;  ///< one orbit per bought circle weapon, in order of purchase
  std::vector<std::unique_ptr<Circle>> spareCircles_;  ///< made with the roster, taken by GetACircle
  int index = 0;  ///< running save index handed out by Init

 private:
  std::vector<platform::Collider*> sortedColliderList;  ///< working list of the sorting queries
  std::vector<Damageable*> sortedDamageableList;        ///< ClosestTargetList's shared result
  std::vector<platform::Collider*> c;                   ///< colliders of the last overlap query
  TargetArray targetEnemies;                            ///< result of the last area query
  Damageable* targetEnemy = nullptr;                    ///< result of the last random pick
  struct ByDistance {
    float distance;             ///< to the asking position
    std::uint32_t order;        ///< place in the query's list, which comes in a set order
    platform::Collider* collider;
  };
  std::vector<ByDistance> sortScratch_;  ///< for sorting the query's list by distance
  void OverlapTargets(platform::Vector3 pos, float r);
  void OverlapTargets(platform::Vector3 pos, platform::Vector3 extents);
  void FitQueryLists();

 public:
  WeaponManager();

  // ---- 3. roster operations ---------------------------------------------------
  void Init() override;
  void Activate() override;  ///< fresh run: buys `startWeapon` and makes it the main weapon
  bool OwnsNothing() const override { return ownedWeaponList.empty(); }
  void Arm(bool on) override;  ///< the roster's object on or off: every manager under it works or rests
  void RefreshStats();
  void Save() override;
  // Puts a saved run's weapons and modules back, replayed through the same
  // LevelUp as a choice so every effect of an item comes back; the weapons
  // first, so an evolved weapon whose partner module comes later stops at
  // its top level. Then the modules' bonuses are refreshed.
  void Restore(const EquipmentList& weapons, const EquipmentList& modules) override;
  std::vector<std::string> OwnedWeaponNames() const override { return ItemNames(ownedWeaponList); }
  std::vector<std::string> OwnedModuleNames() const override { return ItemNames(ownedModuleList); }
  int ArmorPercent() const override { return ModulePercent(armor); }
  int ExpGainPercent() const override { return ModulePercent(expGain); }
  // The item names of an owned list, in order of purchase.
  static std::vector<std::string> ItemNames(const std::vector<Info*>& owned);
  void MakeEvolveable(Weapons evolves);
  const std::string& GetSprite(Weapons weapon, bool evo) const;  ///< empty: no sprite
  const std::string& GetSprite(Modules module) const;
  Circle* GetACircle();
  void CheckKeys();

  // The manager of a weapon (null for a value outside 0..15 or an empty link),
  // and the module of a save index 0..9.
  Manager* ManagerOf(Weapons weapon) const;
  Module* ModuleAt(int saveIndex) const;
  // The module of a `Modules` value (null outside 0..9 or while not linked),
  // its link field (the builder fills it; outside 0..9 `duration`'s, callers
  // check) and its content name ("ExpGain"; "" outside 0..9), which is also
  // the name its upgrade is reported under.
  Module* ModuleOf(Modules m) const;
  Module*& ModuleLink(Modules m);
  Module* const& ModuleLink(Modules m) const;
  static const char* ModuleName(Modules m);
  // The `currentStat` of a module in force (0 while it is not owned or not built).
  static int ModulePercent(const Module* module);

  // What a hit of a weapon is worth now (HitStats): read from the manager of
  // the source's weapon and from the damage module, never copied ahead.
  int WeaponDamage(HitSources::Source s) const override;
  float WeaponPeriod(HitSources::Source s) const override;
  int DamageBonusPercent() const override { return ModulePercent(damage); }
  void MissileStruck(platform::GameObject& missile, float delay) override;
  void RocketStruck(platform::GameObject& rocket, platform::Vector3 where) override;

  // ---- 4. target queries ----------------------------------------------------------
  // Rank `order` by distance (0 = nearest; the nearest when order >= count); null: none.
  Damageable* ClosestTarget(platform::Vector3 pos, float checkDistance, int order);
  // The shared list, refilled nearest first; null (list unchanged) when nothing is found.
  // Every caller gets the same list object: a caller holding it sees the next call's result.
  std::vector<Damageable*>* ClosestTargetList(platform::Vector3 pos, float checkDistance);
  // Everything in the sphere / box, in the query's order; empty when nothing is found.
  TargetArray CheckArea(platform::Vector3 pos, float range);
  TargetArray CheckAreaRect(platform::Vector3 pos, platform::Vector3 extents) override;
  Damageable* RandomTargetInRange(float r);  ///< around the roster (the player)
  Damageable* RandomTargetInRect(platform::Vector3 pos, platform::Vector3 extents);

  void Update() override;
  void OnDestroy() override;

 private:
  const std::array<Manager*, kWeaponCount>& WeaponSlots() const { return weaponLinks; }
  std::array<Module*, kModuleCount> ModuleSlots() const;  ///< in save-index order
  const Manager* ManagerOfSource(HitSources::Source s) const;  ///< null for the bomb, the revive blast
  void ReserveFlightRoom();
  void SortByDistance(platform::Vector3 pos);
  TargetArray CollectTargets();
  Damageable* PickRandom();
  void DropGems(int count);
};

}  // namespace swarmfall
