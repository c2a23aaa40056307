/*
 * Supplies only the Armor kind; the shared InitAs does the setup.
 */
#include "progression/armor_manager.h"

namespace swarmfall {

void ArmorManager::Init() { InitAs(WeaponManager::Modules::Armor); }

}  // namespace swarmfall
