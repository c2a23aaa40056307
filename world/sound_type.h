#pragma once
// The game's sound kinds. A kind's value indexes the sound player's per-kind
// tables, so the rows are kept in this order. Each kind has its own throttle,
// so the weapons' hits are split by how they sound: a volley of blades and a
// burning field never silence each other, and neither silences the player.
#include <cstdint>

namespace swarmfall {

enum class SoundType : std::int32_t {
  Sound1 = 0,     ///< interface tap
  Hit = 1,        ///< a blunt strike on an enemy (force fields, crashing bodies)
  Pickup = 2,     ///< a gem or a pickup is collected
  LevelUp = 3,    ///< the player reaches a new level
  Explosion = 4,  ///< the bomb, a boss going down, a boss landing
  Blade = 5,      ///< a thrown or spinning blade cuts (kunai, saw, boomerang, drill, the circles)
  Blast = 6,      ///< a rocket or missile bursts
  Impact = 7,     ///< a meteor lands
  Zap = 8,        ///< the cloaker's strike
  Burn = 9,       ///< flames lick an enemy
  Pop = 10,       ///< an enemy falls
  Hurt = 11,      ///< the player is struck
  Evolve = 12,    ///< a weapon evolves: a bright fanfare
  BossArrives = 13,  ///< a boss lands: a low, ominous horn
  Win = 14,       ///< the level is won
  Lose = 15,      ///< the level is lost
};

constexpr std::int32_t kSoundTypeCount = 16;
const char* SoundTypeName(SoundType t);

}  // namespace swarmfall
