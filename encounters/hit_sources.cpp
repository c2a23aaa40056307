/*
 * Answers what a hit is worth and tallies the damage each source has dealt. Damage, period and
 * bonus reads, and missile and rocket strikes, pass through to HitStats, which takes both this
 * component and a roster. The tallies sit in the component itself, so Record and Dealt work
 * without a roster.
 */
#include "encounters/hit_sources.h"

#include <cstdint>

#include "encounters/hit_stats.h"

namespace swarmfall {

namespace {

// Weapons come first in Source, so Source and WeaponKinds::Id convert by a plain cast; the build
// stops if their counts differ.
static_assert(HitSources::kWeaponCount == static_cast<std::size_t>(WeaponKinds::kCount));

// The unsigned cast turns a negative value into a huge one, so a single comparison rejects both
// ends.
bool Valid(HitSources::Source s) { return static_cast<std::size_t>(s) < HitSources::kCount; }
std::size_t IndexOf(HitSources::Source s) { return static_cast<std::size_t>(s); }

}  // namespace

HitSources::HitSources() { scr = this; }

void HitSources::OnDestroy() {
  // A newer table may already have taken the pointer, and an older one going away must not clear
  // it.
  if (scr == this) scr = nullptr;
}

int HitSources::Damage(Source s) {
  return scr && HitStats::scr && Valid(s) ? HitStats::scr->WeaponDamage(s) : 0;
}

float HitSources::Cooldown(Source s) {
  return scr && HitStats::scr && Valid(s) ? HitStats::scr->WeaponPeriod(s) : 0.0f;
}

int HitSources::DamageBonus() { return scr && HitStats::scr ? HitStats::scr->DamageBonusPercent() : 0; }

bool HitSources::FromTag(const char* tag, std::size_t length, Source& out) {
  WeaponKinds::Id kind;
  // A known weapon whose row is not routed is refused as well, and `out` is left untouched on
  // false.
  if (!WeaponKinds::Named(std::string_view(tag, length), kind) || !WeaponKinds::Of(kind).routed) return false;
  out = static_cast<Source>(kind);
  return true;
}

const char* HitSources::Name(Source s) {
  if (IndexOf(s) < kWeaponCount) return WeaponKinds::Of(static_cast<WeaponKinds::Id>(s)).name;
  if (s == Source::Bomb) return "Bomb";
  if (s == Source::Revive) return "Revive";
  return "";
}

void HitSources::MissileStruck(platform::GameObject& missile) {
  if (scr && HitStats::scr) HitStats::scr->MissileStruck(missile, kMissileDeactivateDelay);
}

void HitSources::RocketStruck(platform::GameObject& rocket, platform::Vector3 where) {
  if (scr && HitStats::scr) HitStats::scr->RocketStruck(rocket, where);
}

void HitSources::Record(Source s, int taken) {
  if (scr && Valid(s)) scr->dealt_[IndexOf(s)] += taken;
}

long HitSources::Dealt(Source s) { return scr && Valid(s) ? scr->dealt_[IndexOf(s)] : 0; }

int HitSources::WithBonus(int dmg, int percent) {
  // The product wraps like the 32-bit integer it is; the division is a float's.
  const std::int32_t product = static_cast<std::int32_t>(static_cast<std::uint32_t>(dmg) *
                                                         static_cast<std::uint32_t>(percent));
  // With 15 damage and 10 percent the product is 150, the quotient 1.5 is cut to 1, and the hit
  // becomes 16.
  const int bonus = static_cast<int>(static_cast<float>(product) / 100.0f);
  return dmg + bonus;
}

}  // namespace swarmfall
