#include "platform/animation/animator.h"

#include "platform/time/time.h"

namespace platform {

namespace {
// Parameter names are a few letters, and a horde sets one per body every
// frame: compared here in line rather than through a library call each.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
}  // namespace

void Animator::SetFloat(std::string_view name, float v) {
  for (auto& p : params_)
    if (SameName(p.name, name)) {
      p.value = v;
      return;
    }
  params_.push_back({std::string(name), v});
}

float Animator::GetFloat(std::string_view name) const {
  for (auto& p : params_)
    if (SameName(p.name, name)) return p.value;
  return 0.0f;
}

void Animator::Play(std::string_view state) {
  if (state_ != state) state_.assign(state.data(), state.size());
  stateTime_ = 0.0f;
  since_ = Time::time();
}

void Animator::SetSpeed(float s) {
  Bank();
  speed_ = s;
}

float Animator::stateTime() const {
  return running_ ? stateTime_ + (Time::time() - since_) * speed_ : stateTime_;
}

void Animator::Bank() {
  stateTime_ = stateTime();
  since_ = Time::time();
}

void Animator::OnEnable() {
  since_ = Time::time();
  running_ = true;
}

void Animator::OnDisable() {
  Bank();
  running_ = false;
}

}  // namespace platform
