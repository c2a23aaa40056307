#pragma once
// The sound device: mixes one-shot clips (with pitch and volume) on SDL's
// audio thread. Clips are copied the first time they play, so a clip freed
// while it still sounds cannot hurt the mixer.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace platform {

class SdlAudio : public AudioBackend {
 public:
  static constexpr int kVoices = 32;

  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio() override;

  // False with one line in `error` when there is no sound device.
  bool Open(std::string* error);
  // A mixer without a device: it sounds only when Mix is called (tests, offline rendering).
  void OpenManual(int sampleRate, int channels);
  void Close();
  void Play(const AudioClip& clip, float volume, float pitch) override;
  void SetMusic(const AudioClip* clip, float volume) override;
  int sampleRate() const { return rate_; }
  int voicesPlaying() const;

  // The mixer (audio thread).
  void Mix(float* out, int frames);

 private:
  struct Stored {
    const float* source = nullptr;  ///< the clip's own samples when it was copied (identity only)
    std::size_t size = 0;
    std::string name;
    std::vector<float> samples;
    int sampleRate = 44100;
  };
  struct Voice {
    const Stored* clip = nullptr;
    double position = 0;  ///< in clip samples
    double step = 1;      ///< clip samples per output sample
    float volume = 1;
  };
  const Stored* Store(const AudioClip& clip);
  void MixMusic(int frames);

  std::uint32_t device_ = 0;
  bool manual_ = false;
  int rate_ = 0;
  int channels_ = 1;
  std::vector<std::unique_ptr<Stored>> clips_;
  std::array<Voice, kVoices> voices_{};
  struct Music {
    const Stored* clip = nullptr;
    double position = 0;  ///< in clip samples
    double step = 1;
    float gain = 0;       ///< now; eased towards `target` over about a quarter of a second
    float target = 0;
  } music_;
  std::vector<float> mono_;
};

}  // namespace platform
