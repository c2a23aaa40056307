/*
 * Counts every play request, even when muted or without a backend.
 */
#include "platform/audio/audio.h"

namespace platform {

void Audio::Play(const AudioClip& clip, float volume, float pitch) {
  ++plays_;
  if (backend_ && !muted_) backend_->Play(clip, volume, pitch);
}

}  // namespace platform
