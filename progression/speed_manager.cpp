/*
 * Sets the player's move speed from a stored reference, so applying a new percentage replaces the
 * earlier bonus instead of adding to it.
 */
#include "progression/speed_manager.h"

#include "session/player.h"

namespace swarmfall {

void SpeedManager::Init() { InitAs(WeaponManager::Modules::Speed); }

void SpeedManager::TakeReference() {
  if (Player::scr) refValue = Player::scr->moveSpeed;
}

void SpeedManager::Apply(bool) {
  if (Player::scr) Player::scr->moveSpeed = refValue + refValue * static_cast<float>(currentStat) / 100.0f;
}

}  // namespace swarmfall
