#pragma once
// Plays short named clips on demand ("BombFlash", "InComing", ...). A clip is
// a duration and a function that poses the object for a time in 0..duration;
// the game registers its clips, the player runs them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

class ClipPlayer : public Component {
 public:
  struct Clip {
    std::string name;
    float duration = 1.0f;                  ///< s
    std::function<void(float t)> apply;     ///< t in seconds since the start
  };
  bool unscaledTime = false;  ///< UI clips may run while the game is paused

  void AddClip(std::string name, float duration, std::function<void(float)> apply);
  void Play(std::string_view name);
  void Stop();
  bool isPlaying() const { return current_ >= 0; }
  const std::string* playing() const;
  int playCount() const { return playCount_; }

  void Update() override;

 private:
  std::vector<Clip> clips_;
  int current_ = -1;
  float t_ = 0.0f;
  int playCount_ = 0;
};

}  // namespace platform
