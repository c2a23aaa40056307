#include "progression/max_health_manager.h"

#include "session/player.h"

namespace swarmfall {

void MaxHealthManager::Init() { InitAs(WeaponManager::Modules::MaxHealth); }

void MaxHealthManager::TakeReference() {
  if (Player::scr) refValue = Player::scr->baseHealth;
}

// The purchase too goes through IncreaseBaseHealth, so both health bars show
// the new ratio at once rather than a stale full bar until something else
// redraws them.
void MaxHealthManager::Apply(bool) {
  if (Player* p = Player::scr) p->IncreaseBaseHealth(refValue, currentStat);
}

}  // namespace swarmfall
