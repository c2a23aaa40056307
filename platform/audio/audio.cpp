/*
 * Passes effects and music to the backend if one is set; the requested music volume is kept in the
 * state, so muting sends 0 without losing it.
 */
#include "platform/audio/audio.h"

namespace platform {

void Audio::Play(const AudioClip& clip, float volume, float pitch) {
  // Counted even when muted or without a backend.
  ++state_->plays;
  if (state_->backend && !state_->muted) state_->backend->Play(clip, volume, pitch);
}

void Audio::SetMusic(const AudioClip* clip, float volume) {
  if (clip == state_->musicClip && volume == state_->musicVolume) return;
  state_->musicClip = clip;
  state_->musicVolume = volume;
  SendMusic();
}

void Audio::SetMusicMuted(bool m) {
  state_->musicMuted = m;
  SendMusic();
}

void Audio::SendMusic() {
  if (state_->backend) state_->backend->SetMusic(state_->musicClip, state_->musicMuted ? 0.0f : state_->musicVolume);
}

}  // namespace platform
