#include "world/sound_type.h"

namespace swarmfall {

const char* SoundTypeName(SoundType t) {
  switch (t) {
    case SoundType::Sound1: return "Sound1";
    case SoundType::Hit: return "Hit";
    case SoundType::Pickup: return "Pickup";
    case SoundType::LevelUp: return "LevelUp";
    case SoundType::Explosion: return "Explosion";
  }
  return "Sound1";
}

}  // namespace swarmfall
