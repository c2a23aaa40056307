#pragma once
// The item kinds by name: the content names of weapons and modules (as the
// enumerations spell them: "Flamethrower", "ExpGain"), the fixed names the
// upgrade analytics report ("FlameThrower" for the flamethrower, the
// enumeration's spelling for every other item), and the module the roster
// links for each `Modules` value. The weapons' names are their rows in the
// weapon kinds table (encounters/weapon_kinds.h), the modules' the roster's
// (WeaponManager::ModuleName).
#include <string_view>

#include "weapons/weapon_manager.h"

namespace swarmfall {

class ItemKinds {
 public:
  static bool WeaponNamed(std::string_view name, WeaponManager::Weapons& out);
  static bool ModuleNamed(std::string_view name, WeaponManager::Modules& out);
  static const char* Name(WeaponManager::Weapons w);  ///< the content name ("Circle2"); "" outside 0..15
  static const char* Name(WeaponManager::Modules m);  ///< the content name ("ExpGain"); "" outside 0..9
};

}  // namespace swarmfall
