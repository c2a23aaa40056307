#pragma once
// The per-level statistics of every weapon: one record per manager kind. A
// manager holds six of them (level indices 0..4, then 5 for the evolved
// weapon) read from content, and one more, `currentStats`, with the values in
// force; its instances keep a pointer to that one, so a bonus or a level-up
// reaches the weapons already in flight.
//
// `n` is the row's label ("Level 1" .. "Level 5", "Evolved Stats"); the game
// never reads it.
#include <string>

namespace swarmfall {

struct CloakerStats {
  std::string n;
  int damage = 0;          ///< per strike
  float cooldown = 1.0f;   ///< s between chains, > 0
  float jumpRange = 0.0f;  ///< world units from one strike to the next target
  int hitCount = 1;        ///< strikes per chain, >= 1
};

struct RocketStats {
  std::string n;
  int damage = 0;         ///< of a hit and of the explosion
  float cooldown = 1.0f;  ///< s between salvos, > 0
  int rocketCount = 1;    ///< rockets per salvo, >= 1
};

struct KunaiStats {
  std::string n;
  int damage = 0;         ///< per hit
  float cooldown = 1.0f;  ///< s between salvos, > 0
  float lifeTime = 3.0f;  ///< s; a kunai flies its fixed 3 s whatever this holds
  int kunaiCount = 1;     ///< salvo size: odd n throws n, even n throws n + 1
};

struct SawStats {
  std::string n;
  int damage = 0;              ///< per hit
  float range = 1.0f;          ///< world units from the player to each saw
  float rotationSpeed = 90.0f; ///< degrees per second of the ring
  int sawCount = 1;            ///< saws on the ring
};

struct MissileStats {
  std::string n;
  int damage = 0;         ///< per hit
  float cooldown = 1.0f;  ///< s between salvos, > 0
  int missileCount = 1;   ///< missiles per salvo, >= 1
};

struct MeteorStats {
  std::string n;
  int damage = 0;             ///< of the impact
  int areaDamage = 0;         ///< of each tick of the burning patch
  float cooldown = 1.0f;      ///< s between meteors, > 0
  float areaCooldown = 0.5f;  ///< s between ticks of the patch, > 0
  float hitRange = 1.0f;      ///< world units, impact radius
  float areaHitRange = 1.0f;  ///< world units, patch radius
  float lifeTime = 1.0f;      ///< s the patch burns
};

struct BoomerangStats {
  std::string n;
  int damage = 0;          ///< per pass
  float cooldown = 1.0f;   ///< s between throws, > 0
  int boomerangCount = 1;  ///< boomerangs per throw, >= 1
};

struct SumoStats {
  std::string n;
  int damage = 0;         ///< per tick
  float cooldown = 1.0f;  ///< s between ticks, > 0
  float radius = 1.0f;    ///< world units of the field
};

struct DrillStats {
  std::string n;
  int damage = 0;            ///< per pass
  float attackSpeed = 1.0f;  ///< s between launches, > 0 (the drill's cooldown)
  float lifeTime = 1.0f;     ///< s a drill stays in play, > 0
};

struct FlamethrowerStats {
  std::string n;
  int damage = 0;         ///< per tick
  float cooldown = 1.0f;  ///< s between ticks, > 0
  float radius = 1.0f;    ///< world units of the flame
};

struct Sumo2Stats {
  std::string n;
  int damage = 0;          ///< per hit
  float cooldown = 1.0f;   ///< s between launches, > 0
  float lifeTime = 1.0f;   ///< s in play
  int sumo2Count = 1;      ///< per launch, >= 1
};

struct CircleStats {
  std::string n;
  int damage = 0;               ///< per hit
  float rotationSpeed = 90.0f;  ///< degrees per second of the ring
  int count = 1;                ///< circles on the ring
};

}  // namespace swarmfall
