/*
 * Sets the module up as Damage through the shared InitAs.
 */
#include "progression/damage_manager.h"

namespace swarmfall {

void DamageManager::Init() { InitAs(WeaponManager::Modules::Damage); }

}  // namespace swarmfall
