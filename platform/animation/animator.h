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
  float speed() const { return speed_; }  ///< playback speed factor
  void SetSpeed(float s);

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
  float stateTime() const;  ///< s of scaled time in the current state while enabled, times the speed

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    std::string name;
    float value;
  };
  // The clock is read when asked, not added to every frame: a horde's
  // animators then cost the frame nothing.
  void Bank();  ///< folds the time since `since_` into `stateTime_`
  std::vector<Param> params_;
  std::string state_ = "Idle";
  float speed_ = 1.0f;
  float stateTime_ = 0.0f;  ///< banked state time
  float since_ = 0.0f;      ///< scaled clock time from which the running part counts
  bool running_ = false;    ///< enabled on an active object: its clock runs
};

}  // namespace platform
