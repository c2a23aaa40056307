#pragma once
// Sound: clips are mono float samples; sources play them one-shot with a
// pitch and volume. A backend (the window's audio device) mixes them; the
// headless backend only counts what was played.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  ///< mono, -1..1
  float length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const AudioClip& clip, float volume, float pitch) = 0;
};

class Audio {
 public:
  static void SetBackend(std::shared_ptr<AudioBackend> b) { backend_ = std::move(b); }
  static void Play(const AudioClip& clip, float volume, float pitch);
  static long playCount() { return plays_; }
  static void SetMuted(bool m) { muted_ = m; }
  static bool muted() { return muted_; }

 private:
  static inline std::shared_ptr<AudioBackend> backend_;
  static inline long plays_ = 0;
  static inline bool muted_ = false;
};

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  float volume = 1.0f;  ///< 0..1
  float pitch = 1.0f;   ///< playback rate factor
  void Play() { if (clip) PlayOneShot(*clip); }
  void PlayOneShot(const AudioClip& c, float volumeScale = 1.0f) {
    if (isActiveAndEnabled()) Audio::Play(c, volume * volumeScale, pitch);
  }
};

}  // namespace platform
