#include "weapons/weapon_content.h"

#include <string>

#include "weapons/weapon_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

// Field checks of one row.
int Damage(const ContentReader& r, const char* key) {
  const int v = r.Int(key);
  if (v < 0) r.Fail(key, "a whole number >= 0");
  return v;
}

int Count(const ContentReader& r, const char* key) {
  return r.IntIn(key, 1, WeaponContent::kMaxCount);
}

// A weapon's times and distances: a salvo's pool, a query's cells and a
// frame's loops are sized from them.
float Seconds(const ContentReader& r, const char* key) {
  const float v = r.Float(key);
  if (!(v >= WeaponContent::kMinSeconds && v <= WeaponContent::kMaxSeconds))
    r.Fail(key, "a time of 0.01 to " + std::to_string(static_cast<int>(WeaponContent::kMaxSeconds)) + " s");
  return v;
}

float Distance(const ContentReader& r, const char* key, bool zeroAllowed) {
  const float v = r.Float(key);
  if (!((zeroAllowed ? v >= 0.0f : v > 0.0f) && v <= WeaponContent::kMaxDistance))
    r.Fail(key, std::string("a distance ") + (zeroAllowed ? "of 0" : "above 0") + " and at most " +
                    std::to_string(static_cast<int>(WeaponContent::kMaxDistance)));
  return v;
}

template <class Stats, class Fill>
void Table(const ContentReader& in, std::vector<Stats>& rows, Fill fill) {
  const ContentReader table = in.Array("levelStats");
  if (table.size() != WeaponContent::kRows)
    in.Fail("levelStats", "six rows: levels 1 to 5, then the evolved weapon");
  rows.clear();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const ContentReader r = table.At(i);
    Stats s;
    s.n = i + 1 < table.size() ? "Level " + std::to_string(i + 1) : "Evolved Stats";
    fill(r, s);
    rows.push_back(s);
  }
}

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
  std::string* const moduleFields[] = {&ms.armor, &ms.magnet, &ms.heal, &ms.speed, &ms.expGain,
                                       &ms.maxHealth, &ms.attackSpeed, &ms.range, &ms.damage, &ms.duration};
  static const char* const kModuleKeys[] = {"armor", "magnet", "heal", "speed", "expGain",
                                            "maxHealth", "attackSpeed", "range", "damage", "duration"};
  for (std::size_t i = 0; i < std::size(kModuleKeys); ++i) *moduleFields[i] = m.String(kModuleKeys[i]);
}

int WeaponContent::PoolCount(const ContentReader& in, double atLeast) {
  constexpr int kMaxPool = 2000;  // instances built before play: a bound, not a design
  const int n = in.Int("poolCount");
  if (n > kMaxPool) in.Fail("poolCount", "a pool of at most " + std::to_string(kMaxPool));
  if (!(atLeast <= kMaxPool))
    in.Fail("levelStats", "rows whose largest salvo fits a pool of " + std::to_string(kMaxPool) + " (it needs " +
                              std::to_string(atLeast) + ")");
  if (n < atLeast)
    in.Fail("poolCount", "a pool of at least " + std::to_string(static_cast<int>(atLeast)) + " for the largest salvo");
  return n;
}

void WeaponContent::ReadRows(const ContentReader& in, std::vector<CloakerStats>& rows) {
  Table(in, rows, [](const ContentReader& r, CloakerStats& s) {
    s.damage = Damage(r, "damage");
    s.cooldown = Seconds(r, "cooldown");
    s.jumpRange = Distance(r, "jumpRange", true);
    s.hitCount = Count(r, "hitCount");
  });
}

void WeaponContent::ReadRows(const ContentReader& in, std::vector<RocketStats>& rows) {
  Table(in, rows, [](const ContentReader& r, RocketStats& s) {
    s.damage = Damage(r, "damage");
    s.cooldown = Seconds(r, "cooldown");
    s.rocketCount = Count(r, "rocketCount");
  });
}

void WeaponContent::ReadRows(const ContentReader& in, std::vector<KunaiStats>& rows) {
  Table(in, rows, [](const ContentReader& r, KunaiStats& s) {
    s.damage = Damage(r, "damage");
    s.cooldown = Seconds(r, "cooldown");
    s.lifeTime = Seconds(r, "lifeTime");
    s.kunaiCount = Count(r, "kunaiCount");
  });
}

void WeaponContent::ReadRows(const ContentReader& in, std::vector<SawStats>& rows) {
  Table(in, rows, [](const ContentReader& r, SawStats& s) {
    s.damage = Damage(r, "damage");
    s.range = Distance(r, "range", false);
    s.rotationSpeed = r.Float("rotationSpeed");
    s.sawCount = Count(r, "sawCount");
  });
}

void WeaponContent::ReadRows(const ContentReader& in, std::vector<MissileStats>& rows) {
  Table(in, rows, [](const ContentReader& r, MissileStats& s) {
    s.damage = Damage(r, "damage");
    s.cooldown = Seconds(r, "cooldown");
    s.missileCount = Count(r, "missileCount");
  });
}

void WeaponContent::ReadRows(const ContentReader& in, std::vector<MeteorStats>& rows) {
  Table(in, rows, [](const ContentReader& r, MeteorStats& s) {
    s.damage = Damage(r, "damage");
    s.areaDamage = Damage(r, "areaDamage");
    s.cooldown = Seconds(r, "cooldown");
    s.areaCooldown = Seconds(r, "areaCooldown");
    s.hitRange = Distance(r, "hitRange", false);
    s.areaHitRange = Distance(r, "areaHitRange", false);
    s.lifeTime = Seconds(r, "lifeTime");
  });
}

void WeaponContent::ReadRows(const ContentReader& in, std::vector<BoomerangStats>& rows) {
  Table(in, rows, [](const ContentReader& r, BoomerangStats& s) {
    s.damage = Damage(r, "damage");
    s.cooldown = Seconds(r, "cooldown");
    s.boomerangCount = Count(r, "boomerangCount");
  });
}

void WeaponContent::ReadRows(const ContentReader& in, std::vector<SumoStats>& rows) {
  Table(in, rows, [](const ContentReader& r, SumoStats& s) {
    s.damage = Damage(r, "damage");
    s.cooldown = Seconds(r, "cooldown");
    s.radius = Distance(r, "radius", false);
  });
}

void WeaponContent::ReadRows(const ContentReader& in, std::vector<DrillStats>& rows) {
  Table(in, rows, [](const ContentReader& r, DrillStats& s) {
    s.damage = Damage(r, "damage");
    s.attackSpeed = Seconds(r, "attackSpeed");
    s.lifeTime = Seconds(r, "lifeTime");
  });
}

void WeaponContent::ReadRows(const ContentReader& in, std::vector<FlamethrowerStats>& rows) {
  Table(in, rows, [](const ContentReader& r, FlamethrowerStats& s) {
    s.damage = Damage(r, "damage");
    s.cooldown = Seconds(r, "cooldown");
    s.radius = Distance(r, "radius", false);
  });
}

void WeaponContent::ReadRows(const ContentReader& in, std::vector<Sumo2Stats>& rows) {
  Table(in, rows, [](const ContentReader& r, Sumo2Stats& s) {
    s.damage = Damage(r, "damage");
    s.cooldown = Seconds(r, "cooldown");
    s.lifeTime = Seconds(r, "lifeTime");
    s.sumo2Count = Count(r, "sumo2Count");
  });
}

void WeaponContent::ReadRows(const ContentReader& in, std::vector<CircleStats>& rows) {
  Table(in, rows, [](const ContentReader& r, CircleStats& s) {
    s.damage = Damage(r, "damage");
    s.rotationSpeed = r.Float("rotationSpeed");
    s.count = Count(r, "count");
  });
}

}  // namespace swarmfall
