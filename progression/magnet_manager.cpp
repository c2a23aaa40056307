/*
 * Scales the player's pickup sphere from the base range, not the current radius, so levels do not
 * compound: base 2 at 50 gives 3.
 */
#include "progression/magnet_manager.h"

#include "platform/physics/sphere_collider.h"
#include "session/player.h"

namespace swarmfall {

void MagnetManager::Init() { InitAs(WeaponManager::Modules::Magnet); }

void MagnetManager::Apply(bool) {
  Player* p = Player::scr;
  if (!p || !p->collectRange) return;
  const float base = p->baseCollectRange;
  p->collectRange->radius = base + base * static_cast<float>(currentStat) / 100.0f;
}

}  // namespace swarmfall
