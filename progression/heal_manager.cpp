/*
 * Adds up running frame time while the item is open and, past the interval, heals the player by
 * the current percentage.
 */
#include "progression/heal_manager.h"

#include "platform/time/time.h"
#include "weapons/info.h"
#include "session/game_manager.h"
#include "session/player.h"

namespace swarmfall {

void HealManager::Init() { InitAs(WeaponManager::Modules::Heal); }

void HealManager::Update() {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->UpdateCheck(false) || !info || !info->open) return;
  healTimer += platform::Time::deltaTime();
  if (healTimer > kInterval) {
    // Overshoot is dropped, not carried: a heal at 3.01 s restarts from 0.
    healTimer = 0.0f;
    if (Player::scr) Player::scr->Heal(currentStat, true);
  }
}

}  // namespace swarmfall
