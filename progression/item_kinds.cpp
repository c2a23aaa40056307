/*
 * Translates between item kinds and their content names, handing weapons to the weapon kinds table
 * and modules to the roster's own names.
 */
#include "progression/item_kinds.h"

namespace swarmfall {

bool ItemKinds::WeaponNamed(std::string_view name, WeaponManager::Weapons& out) { return WeaponKinds::Named(name, out); }

// Compares against each module name in turn, matching case exactly; `out` is untouched when
// nothing matches.
bool ItemKinds::ModuleNamed(std::string_view name, WeaponManager::Modules& out) {
  for (int i = 0; i < WeaponManager::kModuleCount; ++i)
    if (name == WeaponManager::ModuleName(static_cast<WeaponManager::Modules>(i))) {
      out = static_cast<WeaponManager::Modules>(i);
      return true;
    }
  return false;
}

const char* ItemKinds::Name(WeaponManager::Weapons w) { return WeaponKinds::Name(w); }

const char* ItemKinds::Name(WeaponManager::Modules m) { return WeaponManager::ModuleName(m); }

}  // namespace swarmfall
