#pragma once
// The game's sound clips, synthesised once per process on first use and kept
// until exit (scenes come and go; the clips stay where the rows point).
#include <array>
#include <vector>

#include "platform/audio/audio.h"
#include "world/sound_type.h"
#include "world/sounds.h"

namespace swarmfall {

class SoundBank {
 public:
  static const SoundBank& Get();

  // One row per kind, in SoundType order, pointing at this bank's clips.
  void FillRows(std::vector<Sounds>& rows) const;
  const std::vector<platform::AudioClip>& ClipsOf(SoundType type) const {
    return clips_[static_cast<std::size_t>(type)];
  }
  // The music: a driving loop for play and a calm one for the menu, each
  // seamless end to start.
  const platform::AudioClip& PlayLoop() const { return playLoop_; }
  const platform::AudioClip& MenuLoop() const { return menuLoop_; }

 private:
  SoundBank();
  std::array<std::vector<platform::AudioClip>, kSoundTypeCount> clips_;
  platform::AudioClip playLoop_, menuLoop_;
};

}  // namespace swarmfall
