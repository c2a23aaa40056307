/*
 * Sets up an item record as a weapon or a module and selects its description block. Both Init
 * overloads end in Refresh, which has to run again after `level`, `open` or `infos` changes, since
 * `currentInfo` points into that vector.
 */
#include "progression/info.h"

namespace swarmfall {

void Info::Init(WeaponManager::Weapons w) {
  type = Types::Weapon;
  weapon = w;
  if (const WeaponManager* roster = WeaponManager::scr) {
    upgradeIcon = roster->GetSprite(w, false);
    evolutionIcon = roster->GetSprite(w, true);
  }
  Refresh(0);
}

void Info::Init(WeaponManager::Modules m, WeaponManager::Weapons evo, bool evolveable) {
  type = Types::Module;
  module = m;
  if (const WeaponManager* roster = WeaponManager::scr) {
    upgradeIcon = roster->GetSprite(m);
    evoIcon = roster->GetSprite(evo, false);
  }
  makeEvolveable = evolveable;
  Refresh(0);
}

void Info::Refresh(int lvl) {
  level = lvl;
  // Closed at level 0 reads block 0, the purchase; open at level 0 reads block 1. With five
  // blocks, open at level 4 gives 5, past the end, so `evolveInfo` is used.
  infoLvl = lvl + (open ? 1 : 0);
  currentInfo = infoLvl >= 0 && infoLvl < static_cast<int>(infos.size()) ? &infos[static_cast<std::size_t>(infoLvl)]
                                                                          : &evolveInfo;
}

}  // namespace swarmfall
