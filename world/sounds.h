#pragma once
// One row of the sound player's table: a kind and the clips it picks from.
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "world/sound_type.h"

namespace swarmfall {

struct Sounds {
  std::string soundName;                           ///< label: the kind's name (kept in step by Refresh)
  SoundType sound = SoundType::Sound1;
  std::vector<const platform::AudioClip*> audioClip;  ///< one is picked at random per play; clips outlive the scene

  void Refresh() { soundName = SoundTypeName(sound); }
};

}  // namespace swarmfall
