#pragma once
// Scene-1 objects of the weapons: the roster and, under it (so they move
// with the player), one manager per weapon with its hidden template and its
// pool. Content: "Weapons/Roster" and one "Weapons/<Name>" per weapon.
//
// A weapon joins the game with its row in the weapon kinds table
// (encounters/weapon_kinds.h): BuildWeapons builds one manager per row into
// the roster's link of that row, through the builder the manager's own
// source defines with one line:
//     SWARMFALL_WEAPON_BUILDER(KunaiManager)
// The modules go the same way into the roster's module links (armor, heal,
// ...), whose builder lives with the modules.
#include <string>

#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "weapons/info.h"
#include "weapons/manager.h"
#include "weapons/weapon_manager.h"

namespace swarmfall {

WeaponManager* BuildWeapons(platform::World& world);

// A manager of kind T named "<name>Manager" under the roster, switched off
// (it is switched on when bought), with its item record, its tuning from
// "Weapons/<name>" and its template instance. Its pool is made by Init.
template <class T>
T* BuildManager(platform::World& world, WeaponManager& roster, const char* name) {
  platform::GameObject* go = world.CreateObject(std::string(name) + "Manager", roster.transform(), false);
  go->layer = roster.weaponLayer;
  T* m = go->template AddComponent<T>();
  m->tr = go->tr();
  m->info = go->template AddComponent<Info>();
  m->info->itemName = name;
  roster.weaponInfos.push_back(m->info);
  const platform::ContentReader in = platform::Resources::Load(std::string("Weapons/") + name);
  m->Load(in);
  m->look = WeaponLook::Read(in.Object("look"));
  m->pref = m->BuildTemplate(world);
  return m;
}

// Defines `Build<T>`, the builder of manager class T that BuildWeapons calls
// for every row of the kinds table naming T.
#define SWARMFALL_WEAPON_BUILDER(T)                                                      \
  Manager* Build##T(platform::World& world, WeaponManager& roster, const char* name) { \
    return BuildManager<T>(world, roster, name);                                       \
  }

}  // namespace swarmfall
