#pragma once
// What can still be offered, and the draw of offers from it. The level-up
// panel (Upgrades) draws its three cards here, and anything else that hands
// out upgrades (the boss chest's gifts) draws from the same pool, so every
// rule below holds for both:
//
//   1. Slot limits: once the player owns maxWeaponCount weapons, only owned
//      weapons are candidates; the same for modules with maxModuleCount.
//   2. Weapons: drop the evolved ones, and those at their top level that
//      cannot evolve (their partner module is not owned); a top-level weapon
//      that can evolve stays, and its offer is its evolution.
//   3. Modules: drop those at their top level.
//   4. The pool is the weapon candidates, then the module candidates, each in
//      the roster's order.
//   5. The draw takes records one at a time, uniformly at random from the
//      pool (the run's seeded generator, so a run replays), removing each one
//      taken: no record is offered twice in one draw.
//
// Giving several upgrades at once (a chest with 1 to 4 gifts): draw ONE
// record, apply it with Info::Upgrade, then build the pool again for the next
// gift, so a gift that fills the last slot keeps the next one within the limits:
//     std::vector<Info*> pool;
//     for (int g = 0; g < giftCount; ++g) {
//       OfferPool::Candidates(*WeaponManager::scr, pool);
//       Info* gift = OfferPool::DrawOne(pool);
//       if (!gift) break;            // nothing left to give
//       gift->Upgrade();
//     }
//     WeaponManager::scr->RefreshStats();  // module bonuses reach the weapons
//
// A chest's first gift is what a player opening it hopes for rather than a
// plain draw (TakeFavourite): an evolution that is ready, else the module that
// lets the owned weapon nearest its top evolve once it gets there; only when
// the pool holds neither is it drawn like the others.
#include <cstddef>
#include <vector>

#include "weapons/weapon_manager.h"

namespace swarmfall {

class Info;

class OfferPool {
 public:
  // Every record the roster has: a pool reserved to it at build never grows in play.
  static constexpr std::size_t kMaxCandidates = WeaponManager::kWeaponCount + WeaponManager::kModuleCount;
  // Replaces `pool` with every record that can still be bought, levelled or
  // evolved (rules 1 to 4). Reuses the vector's storage.
  static void Candidates(const WeaponManager& roster, std::vector<Info*>& pool);
  // Rule 5 for one record: removes it from `pool` and returns it; null when empty.
  static Info* DrawOne(std::vector<Info*>& pool);
  // The chest's favourite in `pool` (see above): removes it and returns it; null when there is none.
  static Info* TakeFavourite(const WeaponManager& roster, std::vector<Info*>& pool);
};

}  // namespace swarmfall
