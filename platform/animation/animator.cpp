/*
 * Stores named parameters as floats in a short list searched by name, and counts the time spent in
 * the current state.
 */
#include "platform/animation/animator.h"

#include "platform/time/time.h"

namespace platform {

void Animator::SetFloat(std::string_view name, float v) {
  for (auto& p : params_)
    if (p.name == name) {
      p.value = v;
      return;
    }
  params_.push_back({std::string(name), v});
}

float Animator::GetFloat(std::string_view name) const {
  for (auto& p : params_)
    if (p.name == name) return p.value;
  return 0.0f;
}

// Playing the current state again still restarts its time from zero.
void Animator::Play(std::string_view state) {
  if (state_ != state) state_.assign(state.data(), state.size());
  stateTime_ = 0.0f;
}

void Animator::Update() { stateTime_ += Time::deltaTime() * speed; }

}  // namespace platform
