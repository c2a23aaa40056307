#include "encounters/hit_sources.h"

#include <cstdint>
#include <cstring>

namespace swarmfall {

namespace {

struct TagName {
  const char* name;
  HitSources::Source source;
};

constexpr TagName kTags[] = {
    {"Kunai", HitSources::Source::Kunai},       {"Saw", HitSources::Source::Saw},
    {"Boomerang", HitSources::Source::Boomerang}, {"Drill", HitSources::Source::Drill},
    {"Sumo2", HitSources::Source::Sumo2},       {"Missile", HitSources::Source::Missile},
    {"Rocket", HitSources::Source::Rocket},     {"Sumo", HitSources::Source::Sumo},
    {"Flamethrower", HitSources::Source::Flamethrower},
};

std::size_t IndexOf(HitSources::Source s) { return static_cast<std::size_t>(s); }

}  // namespace

void HitSources::Bind(Source s, const int* damage, const float* cooldown) {
  if (s == Source::Count) return;
  entries_[IndexOf(s)] = Entry{damage, cooldown};
}

void HitSources::BindDamageBonus(const int* percent) { damageBonus_ = percent; }

void HitSources::BindReactions(MissileHit missile, RocketHit rocket) {
  missileHit_ = missile;
  rocketHit_ = rocket;
}

void HitSources::Clear() {
  for (auto& e : entries_) e = Entry{nullptr, nullptr};
  damageBonus_ = nullptr;
  missileHit_ = nullptr;
  rocketHit_ = nullptr;
}

int HitSources::Damage(Source s) {
  if (s == Source::Count) return 0;
  const int* d = entries_[IndexOf(s)].damage;
  return d ? *d : 0;
}

float HitSources::Cooldown(Source s) {
  if (s == Source::Count) return 0.0f;
  const float* c = entries_[IndexOf(s)].cooldown;
  return c ? *c : 0.0f;
}

int HitSources::DamageBonus() { return damageBonus_ ? *damageBonus_ : 0; }

bool HitSources::FromTag(const char* tag, std::size_t length, Source& out) {
  for (const TagName& t : kTags) {
    if (std::strlen(t.name) == length && std::memcmp(t.name, tag, length) == 0) {
      out = t.source;
      return true;
    }
  }
  return false;
}

void HitSources::MissileStruck(platform::GameObject& missile) {
  if (missileHit_) missileHit_(missile);
}

void HitSources::RocketStruck(platform::GameObject& rocket, platform::Vector3 where) {
  if (rocketHit_) rocketHit_(rocket, where);
}

int HitSources::WithBonus(int dmg, int percent) {
  // The product wraps like the 32-bit integer it is; the division is a float's.
  const std::int32_t product = static_cast<std::int32_t>(static_cast<std::uint32_t>(dmg) *
                                                         static_cast<std::uint32_t>(percent));
  const int bonus = static_cast<int>(static_cast<float>(product) / 100.0f);
  return dmg + bonus;
}

}  // namespace swarmfall
