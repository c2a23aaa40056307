/*
 * Selects the ExpGain kind for the setup shared through InitAs.
 */
#include "progression/exp_gain_manager.h"

namespace swarmfall {

void ExpGainManager::Init() { InitAs(WeaponManager::Modules::ExpGain); }

}  // namespace swarmfall
