/*
 * Content values are read and checked against their ranges here, and a bad one is reported through
 * the reader's Fail with its key and the expected form. LoadRoster fills the roster's own settings
 * and sprite names, while the small readers serve the weapon managers' row tables. PoolCount
 * checks a pool size against the need computed from those rows.
 */
#include "weapons/weapon_content.h"

#include <string>

#include "weapons/weapon_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

// The bound is inclusive: with lo = 0, a value of 0 passes and -1 fails.
int Whole(const ContentReader& in, const char* key, int lo) {
  const int v = in.Int(key);
  if (v < lo) in.Fail(key, "a whole number >= " + std::to_string(lo));
  return v;
}

}  // namespace

void WeaponContent::LoadRoster(const ContentReader& in, WeaponManager& roster) {
  if (!WeaponKinds::Named(in.String("startWeapon"), roster.startWeapon))
    in.Fail("startWeapon", "the name of a weapon (Cloaker, Rocket, Kunai, ... Circle5)");
  // Slots on the HUD and cards in a draw: a handful, never thousands.
  roster.maxWeaponCount = in.IntIn("maxWeaponCount", 1, kMaxSlots);
  roster.maxModuleCount = in.IntIn("maxModuleCount", 0, kMaxSlots);
  roster.healPerc = Whole(in, "healPerc", 0);
  roster.circleGap = Distance(in, "circleGap", false);
  roster.weaponLayer = in.Int("weaponLayer");
  if (roster.weaponLayer < 0 || roster.weaponLayer > 31) in.Fail("weaponLayer", "a layer 0..31");

  const ContentReader w = in.Object("weaponSprites");
  // Every row's pair of keys; the circles read their weapon's pair again.
  for (const WeaponKinds::Row& kind : WeaponKinds::kRows)
    for (const char* key : {kind.icon, kind.evoIcon}) roster.weaponSprites.byKey[key] = w.String(key);

  const ContentReader m = in.Object("moduleSprites");
  auto& ms = roster.moduleSprites;
  // The two arrays are paired by position, so a new module must be added at the same place in
  // both; a mismatch would load a sprite name into the wrong field.
  std::string* const moduleFields[] = {&ms.armor, &ms.magnet, &ms.heal, &ms.speed, &ms.expGain,
                                       &ms.maxHealth, &ms.attackSpeed, &ms.range, &ms.damage, &ms.duration};
  static const char* const kModuleKeys[] = {"armor", "magnet", "heal", "speed", "expGain",
                                            "maxHealth", "attackSpeed", "range", "damage", "duration"};
  for (std::size_t i = 0; i < std::size(kModuleKeys); ++i) *moduleFields[i] = m.String(kModuleKeys[i]);
}

int WeaponContent::Damage(const ContentReader& r, const char* key) { return Whole(r, key, 0); }

// The minimum of 1 matters to callers that divide a full circle by the count, such as the saw
// ring.
int WeaponContent::Count(const ContentReader& r, const char* key) {
  return r.IntIn(key, 1, kMaxCount);
}

float WeaponContent::Seconds(const ContentReader& r, const char* key) {
  const float v = r.Float(key);
  // Written as a negated range so that NaN, which fails every comparison, is rejected too. The
  // positive minimum also lets a cooldown be used as a divisor.
  if (!(v >= kMinSeconds && v <= kMaxSeconds))
    r.Fail(key, "a time of 0.01 to " + std::to_string(static_cast<int>(kMaxSeconds)) + " s");
  return v;
}

float WeaponContent::Distance(const ContentReader& r, const char* key, bool zeroAllowed) {
  const float v = r.Float(key);
  // Only the lower bound depends on zeroAllowed: 0 passes with true and fails with false.
  if (!((zeroAllowed ? v >= 0.0f : v > 0.0f) && v <= kMaxDistance))
    r.Fail(key, std::string("a distance ") + (zeroAllowed ? "of 0" : "above 0") + " and at most " +
                    std::to_string(static_cast<int>(kMaxDistance)));
  return v;
}

int WeaponContent::PoolCount(const ContentReader& in, double atLeast) {
  constexpr int kMaxPool = 2000;  // instances built before play: a bound, not a design
  const int n = in.Int("poolCount");
  if (n > kMaxPool) in.Fail("poolCount", "a pool of at most " + std::to_string(kMaxPool));
  // This runs before the need is cast to int below, so a huge, infinite or NaN need is reported
  // here first.
  if (!(atLeast <= kMaxPool))
    in.Fail("levelStats", "rows whose largest salvo fits a pool of " + std::to_string(kMaxPool) + " (it needs " +
                              std::to_string(atLeast) + ")");
  // With a need of 15, a poolCount of 12 fails and 15 passes.
  if (n < atLeast)
    in.Fail("poolCount", "a pool of at least " + std::to_string(static_cast<int>(atLeast)) + " for the largest salvo");
  return n;
}

}  // namespace swarmfall
