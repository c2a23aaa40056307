#pragma once
// The scene's sound player: one audio source per sound kind, a random clip
// of the kind per play, and a throttle so one kind cannot sound again within
// 0.08 s of frame time (a horde dying at once gives one hit, not fifty).
// The clip is picked by the player's own generator, not the run's: what is
// heard never changes what happens, so a seed plays out the same with more
// sounds or fewer.
//
// Throttle, frame by frame (60 fps, one kind):
//   frame | request          | canPlay before | result
//   0     | (start)          | false          | timer starts
//   4     | Play             | false          | dropped (0.067 s < 0.08 s)
//   5     | -                | -> true        | timer reached 0.08 s
//   6     | Play, Play       | true           | first plays, second dropped
//   11    | -                | -> true        | 0.08 s after the play
#include <cstdint>
#include <vector>

#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "world/sounds.h"

namespace platform {
class AudioSource;
}

namespace swarmfall {

class SoundManager : public platform::Component {
 public:
  static inline SoundManager* scr = nullptr;   ///< set when created, cleared when its scene unloads

  std::vector<Sounds> sounds;                  ///< rows in SoundType order
  std::int32_t soundCounts = 0;                ///< = rows
  std::vector<platform::AudioSource*> audioSource;  ///< one per row, on its own child object
  std::vector<float> t;                        ///< s since the kind last played, while throttled
  std::vector<bool> canPlay;

  static constexpr float throttleSeconds = 0.08f;

  SoundManager();

  // volume 0..1, pitch a playback-rate factor, delay s of game time (0: now).
  // A request is checked against the throttle when it is made.
  static void PlaySound(SoundType sound, float volume = 1.0f, float pitch = 1.0f, float delay = 0.0f);
  void _PlaySound(SoundType sound, float volume, float pitch);
  const std::vector<const platform::AudioClip*>* GetClip(SoundType type) const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool Playable(SoundType sound) const;
  int PickClip(int count);  ///< uniform in [0, count)
  std::uint32_t pickState_ = 0x9E3779B9u;
  platform::Routine DelayedPlay(SoundType sound, float volume, float pitch, float delay);
};

}  // namespace swarmfall
