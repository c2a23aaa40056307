/*
 * Hands InitAs the Duration kind, the one thing specific here.
 */
#include "progression/duration_manager.h"

namespace swarmfall {

void DurationManager::Init() { InitAs(WeaponManager::Modules::Duration); }

}  // namespace swarmfall
