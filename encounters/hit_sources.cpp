#include "encounters/hit_sources.h"

#include <cstdint>

namespace swarmfall {

namespace {

static_assert(HitSources::kWeaponCount == static_cast<std::size_t>(WeaponKinds::kCount));

bool Valid(HitSources::Source s) { return static_cast<std::size_t>(s) < HitSources::kCount; }
std::size_t IndexOf(HitSources::Source s) { return static_cast<std::size_t>(s); }

}  // namespace

HitSources::HitSources() { scr = this; }

void HitSources::OnDestroy() {
  if (scr == this) scr = nullptr;
}

void HitSources::Bind(Source s, const int* damage, const float* cooldown) {
  if (!scr || !Valid(s)) return;
  scr->entries_[IndexOf(s)].damage = damage;
  scr->entries_[IndexOf(s)].cooldown = cooldown;
}

void HitSources::BindDamageBonus(const int* percent) {
  if (scr) scr->damageBonus_ = percent;
}

void HitSources::BindReactions(MissileHit missile, RocketHit rocket) {
  if (!scr) return;
  scr->missileHit_ = missile;
  scr->rocketHit_ = rocket;
}

int HitSources::Damage(Source s) {
  if (!scr || !Valid(s)) return 0;
  const int* d = scr->entries_[IndexOf(s)].damage;
  return d ? *d : 0;
}

float HitSources::Cooldown(Source s) {
  if (!scr || !Valid(s)) return 0.0f;
  const float* c = scr->entries_[IndexOf(s)].cooldown;
  return c ? *c : 0.0f;
}

int HitSources::DamageBonus() { return scr && scr->damageBonus_ ? *scr->damageBonus_ : 0; }

bool HitSources::FromTag(const char* tag, std::size_t length, Source& out) {
  WeaponKinds::Id kind;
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
  if (scr && scr->missileHit_) scr->missileHit_(missile, kMissileDeactivateDelay);
}

void HitSources::RocketStruck(platform::GameObject& rocket, platform::Vector3 where) {
  if (scr && scr->rocketHit_) scr->rocketHit_(rocket, where);
}

void HitSources::Record(Source s, int taken) {
  if (scr && Valid(s)) scr->entries_[IndexOf(s)].dealt += taken;
}

long HitSources::Dealt(Source s) { return scr && Valid(s) ? scr->entries_[IndexOf(s)].dealt : 0; }

int HitSources::WithBonus(int dmg, int percent) {
  // The product wraps like the 32-bit integer it is; the division is a float's.
  const std::int32_t product = static_cast<std::int32_t>(static_cast<std::uint32_t>(dmg) *
                                                         static_cast<std::uint32_t>(percent));
  const int bonus = static_cast<int>(static_cast<float>(product) / 100.0f);
  return dmg + bonus;
}

}  // namespace swarmfall
