/*
 * Binds the module to the roster's Range kind through InitAs.
 */
#include "progression/range_manager.h"

namespace swarmfall {

void RangeManager::Init() { InitAs(WeaponManager::Modules::Range); }

}  // namespace swarmfall
