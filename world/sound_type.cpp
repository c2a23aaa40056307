/*
 * Gives each sound kind a fixed label spelled like its enumerator, which Sounds::Refresh copies
 * into a row's soundName.
 */
#include "world/sound_type.h"

namespace swarmfall {

const char* SoundTypeName(SoundType t) {
  switch (t) {
    case SoundType::Sound1: return "Sound1";
    case SoundType::Hit: return "Hit";
    case SoundType::Pickup: return "Pickup";
    case SoundType::LevelUp: return "LevelUp";
    case SoundType::Explosion: return "Explosion";
    case SoundType::Blade: return "Blade";
    case SoundType::Blast: return "Blast";
    case SoundType::Impact: return "Impact";
    case SoundType::Zap: return "Zap";
    case SoundType::Burn: return "Burn";
    case SoundType::Pop: return "Pop";
    case SoundType::Hurt: return "Hurt";
    case SoundType::Evolve: return "Evolve";
    case SoundType::BossArrives: return "BossArrives";
    case SoundType::Win: return "Win";
    case SoundType::Lose: return "Lose";
  }
  // Reached only by a value outside the enumerators, such as a cast 16; without a default case,
  // compilers can warn about an unlabelled new kind.
  return "Sound1";
}

}  // namespace swarmfall
