#pragma once
// The game's sound kinds. A kind's value indexes the sound player's per-kind
// tables, so the rows are kept in this order.
#include <cstdint>

namespace swarmfall {

enum class SoundType : std::int32_t {
  Sound1 = 0,     ///< interface tap
  Hit = 1,        ///< a weapon strikes an enemy
  Pickup = 2,     ///< a gem or a pickup is collected
  LevelUp = 3,    ///< the player reaches a new level
  Explosion = 4,  ///< bombs, rockets, meteors
};

constexpr std::int32_t kSoundTypeCount = 5;
const char* SoundTypeName(SoundType t);

}  // namespace swarmfall
