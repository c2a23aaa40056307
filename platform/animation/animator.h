#pragma once
// Named animation parameters of a character (speed, death flags, poses) and
// its playback speed. The renderer turns them into a pose; game code only
// sets them. Disabling the component freezes the pose.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

class Animator : public Component {
 public:
  float speed = 1.0f;  ///< playback speed factor

  // Room for a character's usual parameters, so the first time one is set
  // (a death's flags, in the middle of play) the list does not grow.
  static constexpr std::size_t kParamRoom = 4;
  Animator() { params_.reserve(kParamRoom); }

  void SetFloat(std::string_view name, float v);
  void SetBool(std::string_view name, bool v) { SetFloat(name, v ? 1.0f : 0.0f); }
  void SetTrigger(std::string_view name) { SetFloat(name, 1.0f); }
  float GetFloat(std::string_view name) const;
  bool GetBool(std::string_view name) const { return GetFloat(name) != 0.0f; }
  void Play(std::string_view state);  ///< jump to a named state
  const std::string& state() const { return state_; }
  float stateTime() const { return stateTime_; }  ///< s in the current state, scaled by speed

  void Update() override;

 private:
  struct Param {
    std::string name;
    float value;
  };
  std::vector<Param> params_;
  std::string state_ = "Idle";
  float stateTime_ = 0.0f;
};

}  // namespace platform
