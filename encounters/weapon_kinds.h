#pragma once
// Every weapon kind of the game, one row each. Everything the game keeps per
// weapon kind is read from here: the roster's `Weapons` values and links, the
// damage sources, the content names, the icon keys, the hit sounds, which
// contacts the targets route, which kinds a module can make evolvable and
// the names the upgrade analytics report.
//
// A new weapon is its own files (manager, instance, "Weapons/<Name>" and its
// item record) plus one row here; the row's place is its save index, so a
// row is only ever added at the end (the save file stores the indices).
//
// Columns:
//   Id         `Weapons` value and content name: "Weapons/<Id>", the item
//              record's "weapon", the collider tag of a routed weapon, the
//              report's damage key
//   save       save index, equal to the row's place (checked below)
//   Manager    the manager class; its source defines `Build<Manager>`
//              (SWARMFALL_WEAPON_BUILDER, weapons/weapons_builder.h)
//   link       the roster's field for the manager
//   icon, evo  keys of the normal and evolved icon in "Weapons/Roster"'s
//              weaponSprites (the circles show their weapon's pair)
//   sound, vol the sound of a hit on an enemy or a boss; volume 0: silent
//              here (rockets, missiles and meteors are heard as their blast)
//   routed     a target takes this weapon's damage when its collider enters
//              (the weapon's own code deals the rest)
//   evolvable  a module's purchase can make it evolvable (MakeEvolveable)
//   report     the item's name in the upgrade analytics
#include <cstddef>
#include <string_view>

#include "world/sound_type.h"

// clang-format off
#define SWARMFALL_WEAPON_KINDS(ROW) \
  /*  Id            save Manager              link                  icon            evo                 sound  vol    routed evolvable report        */ \
  ROW(Cloaker,      0,  CloakerManager,      cloakerManager,       "cloaker",      "evoCloaker",      Zap,   0.4f,  false, true,  "Cloaker")      \
  ROW(Rocket,       1,  RocketManager,       rocketManager,        "rocket",       "evoRocket",       Hit,   0.0f,  true,  true,  "Rocket")       \
  ROW(Kunai,        2,  KunaiManager,        kunaiManager,         "kunai",        "evoKunai",        Blade, 0.35f, true,  true,  "Kunai")        \
  ROW(Saw,          3,  SawManager,          sawManager,           "saw",          "evoSaw",          Blade, 0.35f, true,  false, "Saw")          \
  ROW(Missile,      4,  MissileManager,      missileManager,       "missile",      "evoMissile",      Hit,   0.0f,  true,  true,  "Missile")      \
  ROW(Meteor,       5,  MeteorManager,       meteorManager,        "meteor",       "evoMeteor",       Hit,   0.0f,  false, true,  "Meteor")       \
  ROW(Boomerang,    6,  BoomerangManager,    boomerangManager,     "boomerang",    "evoBoomerang",    Blade, 0.35f, true,  true,  "Boomerang")    \
  ROW(Sumo,         7,  SumoManager,         sumoManager,          "sumo",         "evoSumo",         Hit,   0.4f,  true,  true,  "Sumo")         \
  ROW(Drill,        8,  DrillManager,        drillManager,         "drill",        "evoDrill",        Blade, 0.35f, true,  true,  "Drill")        \
  ROW(Flamethrower, 9,  FlamethrowerManager, flamethrowerManager,  "flamethrower", "evoFlamethrower", Burn,  0.3f,  true,  true,  "FlameThrower") \
  ROW(Sumo2,        10, Sumo2Manager,        sumo2Manager,         "sumo2",        "evoSumo2",        Hit,   0.4f,  true,  true,  "Sumo2")        \
  ROW(Circle1,      11, CircleWeaponManager, circleWeaponManager1, "cloaker",      "evoCloaker",      Blade, 0.35f, false, true,  "Circle1")      \
  ROW(Circle2,      12, CircleWeaponManager, circleWeaponManager2, "saw",          "evoSaw",          Blade, 0.35f, false, true,  "Circle2")      \
  ROW(Circle3,      13, CircleWeaponManager, circleWeaponManager3, "drill",        "evoDrill",        Blade, 0.35f, false, true,  "Circle3")      \
  ROW(Circle4,      14, CircleWeaponManager, circleWeaponManager4, "sumo2",        "evoSumo2",        Blade, 0.35f, false, true,  "Circle4")      \
  ROW(Circle5,      15, CircleWeaponManager, circleWeaponManager5, "flamethrower", "evoFlamethrower", Blade, 0.35f, false, true,  "Circle5")
// clang-format on

namespace swarmfall {

class WeaponKinds {
 public:
#define SWARMFALL_KIND_ID(id, save, ...) id = save,
  enum class Id : int { SWARMFALL_WEAPON_KINDS(SWARMFALL_KIND_ID) };
#undef SWARMFALL_KIND_ID

  struct Row {
    const char* name;       ///< "Kunai": content name, collider tag, report key
    int saveIndex;          ///< equal to the row's place
    const char* icon;       ///< key of the normal icon in weaponSprites
    const char* evoIcon;    ///< key of the evolved icon
    SoundType hitSound;
    float hitVolume;        ///< 0: no hit sound
    bool routed;            ///< its contacts are routed by its tag
    bool evolvable;         ///< MakeEvolveable accepts it
    const char* reportName; ///< in the upgrade analytics ("FlameThrower")
  };

#define SWARMFALL_KIND_ROW(id, save, manager, link, icon, evo, sound, vol, routed, evolvable, report) \
  Row{#id, save, icon, evo, SoundType::sound, vol, routed, evolvable, report},
  static constexpr Row kRows[] = {SWARMFALL_WEAPON_KINDS(SWARMFALL_KIND_ROW)};
#undef SWARMFALL_KIND_ROW

  static constexpr int kCount = static_cast<int>(std::size(kRows));

  static constexpr bool InRange(Id id) { return static_cast<int>(id) >= 0 && static_cast<int>(id) < kCount; }
  // The row of `id`; callers check InRange first.
  static constexpr const Row& Of(Id id) { return kRows[static_cast<std::size_t>(id)]; }
  static const char* Name(Id id) { return InRange(id) ? Of(id).name : ""; }
  // The kind of a content name ("Circle3"); false for any other text (compared exactly).
  static bool Named(std::string_view name, Id& out) {
    for (int i = 0; i < kCount; ++i)
      if (name == kRows[i].name) {
        out = static_cast<Id>(i);
        return true;
      }
    return false;
  }
  static constexpr bool SaveIndicesArePlaces() {
    for (int i = 0; i < kCount; ++i)
      if (kRows[i].saveIndex != i) return false;
    return true;
  }
};

static_assert(WeaponKinds::SaveIndicesArePlaces(), "a weapon kind's save index is its place in the table");

}  // namespace swarmfall
