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
  static void SetBackend(std::shared_ptr<AudioBackend> b) { state_->backend = std::move(b); }
  static void Play(const AudioClip& clip, float volume, float pitch);
  static long playCount() { return state_->plays; }
  static void SetMuted(bool m) { state_->muted = m; }
  static bool muted() { return state_->muted; }
  // Music has its own switch: the sound switch silences the effects only.
  static void SetMusic(const AudioClip* clip, float volume);
  static void SetMusicMuted(bool m);
  static bool musicMuted() { return state_->musicMuted; }
  static const AudioClip* musicClip() { return state_->musicClip; }
  static float musicVolume() { return state_->musicVolume; }  ///< as asked, before the music switch

  // Sound's part of the engine context (platform/engine/engine_context.h).
  struct State {
    std::shared_ptr<AudioBackend> backend;
    long plays = 0;
    bool muted = false;
    bool musicMuted = false;
    const AudioClip* musicClip = nullptr;
    float musicVolume = 0.0f;
  };

 private:
  static State* const state_;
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
