#pragma once
// Small sound synthesiser for the game's blips, made at start-up.
#include <string>

#include "platform/audio/audio.h"

namespace platform {

struct ToneSpec {
  float startHz = 880.0f;   ///< pitch at the start
  float endHz = 880.0f;     ///< pitch at the end (a sweep when different)
  float seconds = 0.08f;
  float attack = 0.005f;    ///< s to full volume
  float release = 0.06f;    ///< s of fade at the end
  float square = 0.0f;      ///< 0 pure sine .. 1 square-ish timbre
  float noise = 0.0f;       ///< 0..1 noise mixed in (hits, explosions)
  float volume = 0.5f;
};

class Synth {
 public:
  static AudioClip Tone(std::string name, const ToneSpec& tone, int sampleRate = 44100);
  // Several tones one after another (chimes, jingles).
  static AudioClip Sequence(std::string name, const ToneSpec* tones, int count, int sampleRate = 44100);
};

}  // namespace platform
