#include "platform/audio/audio.h"

namespace platform {

void Audio::Play(const AudioClip& clip, float volume, float pitch) {
  ++plays_;
  if (backend_ && !muted_) backend_->Play(clip, volume, pitch);
}

void Audio::SetMusic(const AudioClip* clip, float volume) {
  if (clip == musicClip_ && volume == musicVolume_) return;
  musicClip_ = clip;
  musicVolume_ = volume;
  SendMusic();
}

void Audio::SetMusicMuted(bool m) {
  musicMuted_ = m;
  SendMusic();
}

void Audio::SendMusic() {
  if (backend_) backend_->SetMusic(musicClip_, musicMuted_ ? 0.0f : musicVolume_);
}

}  // namespace platform
