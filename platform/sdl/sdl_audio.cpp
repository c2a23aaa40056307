#include "platform/sdl/sdl_audio.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <cmath>

namespace platform {

namespace {

void Callback(void* user, Uint8* stream, int len) {
  auto* self = static_cast<SdlAudio*>(user);
  // SDL counts bytes, Mix counts floats over all channels: 512 stereo frames arrive as 4096 bytes
  // and become 1024.
  self->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
}

}  // namespace

// The device has to close before the members are destroyed, because its thread reads voices_ and
// mono_.
SdlAudio::~SdlAudio() { Close(); }

namespace {

#ifndef __EMSCRIPTEN__
bool FileExists(const std::string& path) { return !path.empty() && ::access(path.c_str(), F_OK) == 0; }  // sockets too
#endif

// Whether any sound output can be reached: a sound server's socket, or a sound
// card for ALSA. Without one, SDL's probing of ALSA would print a screenful of
// the library's own complaints to stderr before failing anyway.
bool SoundOutputLikely() {
#ifdef __EMSCRIPTEN__
  return true;  // a page always has the browser's audio; it starts on the first touch
#else
  if (SDL_getenv("SDL_AUDIODRIVER") || SDL_getenv("PULSE_SERVER")) return true;  // told what to use
  if (const char* run = SDL_getenv("XDG_RUNTIME_DIR")) {
    std::string dir = run;
    if (FileExists(dir + "/pulse/native") || FileExists(dir + "/pipewire-0")) return true;
  }
  std::ifstream cards("/proc/asound/cards");
  if (!cards) return false;
  std::string line;
  std::getline(cards, line);
  return !line.empty() && line.find("no soundcards") == std::string::npos;
#endif
}

}  // namespace

bool SdlAudio::Open(std::string* error) {
  if (!SoundOutputLikely()) {
    if (error) *error = "no sound card or sound server on this machine";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
#ifdef __EMSCRIPTEN__
  // The browser fills its buffers on the page's own thread, between frames:
  // ~43 ms rides out a slow frame without a crackle.
  want.samples = 2048;
#else
  want.samples = 512;  // ~12 ms: short enough for hit sounds to feel immediate
#endif
  want.callback = Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate_ = have.freq;
  channels_ = std::max<int>(1, have.channels);
  mono_.resize(static_cast<std::size_t>(have.samples) * 2 + 4096);
  clips_.reserve(64);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::OpenManual(int sampleRate, int channels) {
  Close();
  manual_ = true;
  rate_ = sampleRate > 0 ? sampleRate : 44100;
  channels_ = std::max(1, channels);
  mono_.resize(8192);
}

void SdlAudio::Close() {
  manual_ = false;
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlAudio::Stored* SdlAudio::Store(const AudioClip& clip) {
  for (const auto& s : clips_)
    if (s->source == clip.samples.data() && s->size == clip.samples.size() && s->name == clip.name) return s.get();
  // Voices hold raw pointers to these entries; each has its own allocation, so growth of clips_
  // does not move it.
  auto s = std::make_unique<Stored>();
  s->source = clip.samples.data();
  s->size = clip.samples.size();
  s->name = clip.name;
  s->samples = clip.samples;
  s->sampleRate = clip.sampleRate > 0 ? clip.sampleRate : 44100;
  clips_.push_back(std::move(s));
  return clips_.back().get();
}

void SdlAudio::Play(const AudioClip& clip, float volume, float pitch) {
  if ((!device_ && !manual_) || clip.samples.empty() || volume <= 0.0f || pitch <= 0.0f) return;
  if (device_) SDL_LockAudioDevice(device_);
  const Stored* s = Store(clip);
  // A free voice, else the one nearest its end.
  Voice* best = &voices_[0];
  double bestLeft = 1e300;
  for (Voice& v : voices_) {
    if (!v.clip) {
      best = &v;
      break;
    }
    // Output frames left, not clip samples: 22050 samples at step 2 end after 11025 frames.
    double left = (static_cast<double>(v.clip->samples.size()) - v.position) / v.step;
    if (left < bestLeft) bestLeft = left, best = &v;
  }
  best->clip = s;
  best->position = 0;
  // A 22050 Hz clip at pitch 1.5 on a 44100 Hz device advances 0.75 clip samples per frame.
  best->step = static_cast<double>(pitch) * s->sampleRate / rate_;
  best->volume = std::min(volume, 1.0f);
  if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudio::SetMusic(const AudioClip* clip, float volume) {
  if (!device_ && !manual_) return;
  if (device_) SDL_LockAudioDevice(device_);
  const Stored* s = clip && !clip->samples.empty() ? Store(*clip) : nullptr;
  if (s != music_.clip) {
    music_.clip = s;
    music_.position = 0;
    music_.gain = 0;  // a new tune comes in softly
    if (s) music_.step = static_cast<double>(s->sampleRate) / rate_;
  }
  music_.target = std::clamp(volume, 0.0f, 1.0f);
  if (device_) SDL_UnlockAudioDevice(device_);
}

int SdlAudio::voicesPlaying() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.clip ? 1 : 0;
  return n;
}

void SdlAudio::MixMusic(int frames) {
  Music& m = music_;
  if (!m.clip || m.clip->samples.size() < 2) return;
  const std::vector<float>& src = m.clip->samples;
  const double length = static_cast<double>(src.size());
  const float ease = 4.0f / static_cast<float>(rate_);  // gain per sample: a quarter of a second end to end
  for (int i = 0; i < frames; ++i) {
    if (m.gain != m.target) m.gain = m.gain < m.target ? std::min(m.target, m.gain + ease) : std::max(m.target, m.gain - ease);
    if (m.gain <= 0.0f) continue;  // silent: the loop holds its place
    auto k = static_cast<std::size_t>(m.position);
    const std::size_t next = k + 1 < src.size() ? k + 1 : 0;
    float t = static_cast<float>(m.position - static_cast<double>(k));
    mono_[static_cast<std::size_t>(i)] += (src[k] + (src[next] - src[k]) * t) * m.gain;
    m.position += m.step;
    if (m.position >= length) m.position -= length;
  }
}

void SdlAudio::Mix(float* out, int samples) {
  int frames = samples / channels_;
  if (static_cast<std::size_t>(frames) > mono_.size()) frames = static_cast<int>(mono_.size());
  std::fill(mono_.begin(), mono_.begin() + frames, 0.0f);
  for (Voice& v : voices_) {
    if (!v.clip) continue;
    const std::vector<float>& src = v.clip->samples;
    double last = static_cast<double>(src.size()) - 1.0;
    for (int i = 0; i < frames; ++i) {
      if (v.position >= last) {
        v.clip = nullptr;
        break;
      }
      auto k = static_cast<std::size_t>(v.position);
      float t = static_cast<float>(v.position - static_cast<double>(k));
      mono_[static_cast<std::size_t>(i)] += (src[k] + (src[k + 1] - src[k]) * t) * v.volume;
      v.position += v.step;
    }
  }
  MixMusic(frames);
  // A soft limiter: many hits at once get louder without cracking.
  for (int i = 0; i < frames; ++i) {
    float x = mono_[static_cast<std::size_t>(i)];
    float y = x / (1.0f + std::fabs(x) * 0.35f);
    for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = y;
  }
  for (int i = frames * channels_; i < samples; ++i) out[i] = 0.0f;
}

}  // namespace platform
