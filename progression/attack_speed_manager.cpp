/*
 * Passes the AttackSpeed kind to InitAs and adds no other behaviour.
 */
#include "progression/attack_speed_manager.h"

namespace swarmfall {

void AttackSpeedManager::Init() { InitAs(WeaponManager::Modules::AttackSpeed); }

}  // namespace swarmfall
