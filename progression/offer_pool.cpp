/*
 * Filters the roster's records into a pool of pointers held by the caller, then draws from that
 * pool, so erasing a drawn entry leaves the roster's lists untouched.
 */
#include "progression/offer_pool.h"

#include <algorithm>

#include "platform/random/random.h"
#include "progression/info.h"
#include "weapons/weapon_manager.h"

namespace swarmfall {

namespace {

// Appends the records of `all` (or, at the limit, of `owned`) that `keep` accepts.
template <class Keep>
void AppendKept(const std::vector<Info*>& all, const std::vector<Info*>& owned, int limit, Keep keep,
                std::vector<Info*>& pool) {
  // At the limit the owned list replaces the full one: with a limit of 6 and 6 owned, a seventh
  // item cannot appear.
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
  const int rand = platform::Random::Range(0, static_cast<int>(pool.size()));
  Info* r = pool[static_cast<std::size_t>(rand)];
  // Erasing keeps the others in order, so equal random numbers pick equal records.
  pool.erase(pool.begin() + rand);
  return r;
}

}  // namespace swarmfall
