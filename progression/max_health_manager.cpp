/*
 * Applies the percentage to the base health noted before the purchase raise, so level-ups build on
 * that value and not on the raised one.
 */
#include "progression/max_health_manager.h"

#include "session/percent.h"
#include "session/player.h"

namespace swarmfall {

void MaxHealthManager::Init() { InitAs(WeaponManager::Modules::MaxHealth); }

void MaxHealthManager::TakeReference() {
  if (Player::scr) refValue = Player::scr->baseHealth;
}

void MaxHealthManager::Apply(bool atPurchase) {
  Player* p = Player::scr;
  if (!p) return;
  if (atPurchase) p->baseHealth = refValue + Percent::Of(refValue, currentStat);
  else p->IncreaseBaseHealth(refValue, currentStat);
}

}  // namespace swarmfall
