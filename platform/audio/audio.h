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
  // The one looping voice for music: `clip` plays from its start when it
  // changes (nullptr: none), `volume` is eased towards; at volume 0 the loop
  // holds its place, so a paused game's music goes on where it stopped.
  virtual void SetMusic(const AudioClip* clip, float volume) { (void)clip, (void)volume; }
};

class Audio {
 public:
  static void SetBackend(std::shared_ptr<AudioBackend> b) { backend_ = std::move(b); }
  static void Play(const AudioClip& clip, float volume, float pitch);
  static long playCount() { return plays_; }
  static void SetMuted(bool m) { muted_ = m; }
  static bool muted() { return muted_; }
  // Music has its own switch: the sound switch silences the effects only.
  static void SetMusic(const AudioClip* clip, float volume);
  static void SetMusicMuted(bool m);
  static bool musicMuted() { return musicMuted_; }
  static const AudioClip* musicClip() { return musicClip_; }
  static float musicVolume() { return musicVolume_; }  ///< as asked, before the music switch

 private:
  static inline std::shared_ptr<AudioBackend> backend_;
  static inline long plays_ = 0;
  static inline bool muted_ = false;
  static inline bool musicMuted_ = false;
  static inline const AudioClip* musicClip_ = nullptr;
  static inline float musicVolume_ = 0.0f;
  static void SendMusic();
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
