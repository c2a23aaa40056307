/*
 * Builds the list of upgrades still on offer and takes records out of it, either at random or by
 * what helps an evolution most. Candidates must refill the pool after an upgrade is applied,
 * because the filters read levels and ownership that the upgrade changes. The pool holds borrowed
 * pointers to the roster's records, so removing one never deletes it.
 */
#include "progression/offer_pool.h"

#include <algorithm>

#include "platform/random/random.h"
#include "weapons/info.h"
#include "weapons/module.h"
#include "weapons/manager.h"
#include "weapons/weapon_manager.h"

namespace swarmfall {

namespace {

// Appends the records of `all` (or, at the limit, of `owned`) that `keep` accepts.
template <class Keep>
void AppendKept(const std::vector<Info*>& all, const std::vector<Info*>& owned, int limit, Keep keep,
                std::vector<Info*>& pool) {
  // Full slots switch the source to the owned list, so an unowned record never reaches `keep`.
  const std::vector<Info*>& from = static_cast<int>(owned.size()) >= limit ? owned : all;
  for (Info* r : from)
    if (r && keep(*r)) pool.push_back(r);
}

}  // namespace

void OfferPool::Candidates(const WeaponManager& roster, std::vector<Info*>& pool) {
  pool.clear();
  AppendKept(roster.weaponInfos, roster.ownedWeaponList, roster.maxWeaponCount,
             [](const Info& r) { return !r.evolved && (!r.max || r.canEvolve); }, pool);
  AppendKept(roster.moduleInfos, roster.ownedModuleList, roster.maxModuleCount,
             [](const Info& r) { return !r.max; }, pool);
}

Info* OfferPool::DrawOne(std::vector<Info*>& pool) {
  if (pool.empty()) return nullptr;
  // The upper bound is exclusive: a pool of 3 gives index 0, 1 or 2.
  const int rand = platform::Random::Range(0, static_cast<int>(pool.size()));
  Info* r = pool[static_cast<std::size_t>(rand)];
  pool.erase(pool.begin() + rand);
  return r;
}

Info* OfferPool::TakeFavourite(const WeaponManager& roster, std::vector<Info*>& pool) {
  auto take = [&pool](std::vector<Info*>::iterator it) {
    Info* r = *it;
    pool.erase(it);
    return r;
  };
  // A ready evolution wins outright, the first in pool order.
  for (auto it = pool.begin(); it != pool.end(); ++it)
    if ((*it)->type == Info::Types::Weapon && (*it)->max && (*it)->canEvolve) return take(it);
  auto best = pool.end();
  int bestLevel = -1;
  for (auto it = pool.begin(); it != pool.end(); ++it) {
    const Info& r = **it;
    if (r.type != Info::Types::Module || !r.makeEvolveable) continue;
    const Module* module = nullptr;
    // A record has no link back to its module, so the roster is searched for the module holding
    // it.
    for (int i = 0; i < WeaponManager::kModuleCount && !module; ++i)
      if (const Module* m = roster.ModuleAt(i); m && m->info == &r) module = m;
    const Manager* partner = module ? roster.ManagerOf(module->evolves) : nullptr;
    // Skips partners that are not owned, have evolved already or can evolve without this module.
    if (!partner || !partner->info || !partner->info->open || partner->evolved || partner->info->canEvolve) continue;
    // Starting from -1 lets a level 0 weapon count, and the strict comparison keeps the earlier
    // module on a tie: partner levels 2, 3, 3 pick the second.
    if (partner->level > bestLevel) best = it, bestLevel = partner->level;
  }
  return best == pool.end() ? nullptr : take(best);
}

}  // namespace swarmfall
