/*
 * Runs at most one clip at a time: Play selects it by name and Update advances its time and poses
 * the object until the duration is reached.
 */
#include "platform/animation/clip_player.h"

#include "platform/log/log.h"
#include "platform/time/time.h"

namespace platform {

void ClipPlayer::AddClip(std::string name, float duration, std::function<void(float)> apply) {
  clips_.push_back({std::move(name), duration, std::move(apply)});
}

void ClipPlayer::Play(std::string_view name) {
  for (std::size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) {
      current_ = static_cast<int>(i);
      t_ = 0.0f;
      ++playCount_;
      // Poses the start at once, so the object does not wait for the next Update.
      if (clips_[i].apply) clips_[i].apply(0.0f);
      return;
    }
  Log::Warning("clip not found: " + std::string(name));
}

void ClipPlayer::Stop() { current_ = -1; }

const std::string* ClipPlayer::playing() const { return current_ >= 0 ? &clips_[static_cast<std::size_t>(current_)].name : nullptr; }

void ClipPlayer::Update() {
  if (current_ < 0) return;
  Clip& c = clips_[static_cast<std::size_t>(current_)];
  t_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (t_ >= c.duration) {
    // The last pose lands exactly on the duration: 0.49 s plus a 0.02 s step, for a 0.5 s clip,
    // applies 0.5.
    if (c.apply) c.apply(c.duration);
    current_ = -1;
    return;
  }
  if (c.apply) c.apply(t_);
}

}  // namespace platform
