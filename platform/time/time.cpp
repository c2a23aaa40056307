#include "platform/time/time.h"

namespace platform {

void Time::BeginFrame(float realDt) {
  if (realDt < 0.0f) realDt = 0.0f;
  // A long stall (debugger, window drag) must not become one huge game step.
  if (realDt > 0.1f) realDt = 0.1f;
  state_->unscaledDeltaTime = realDt;
  state_->deltaTime = realDt * state_->timeScale;
  state_->unscaledTime += realDt;
  state_->time += state_->deltaTime;
  state_->fixedAccumulator += state_->deltaTime;
  ++state_->frameCount;
}

int Time::FixedStepsDue() {
  if (state_->fixedDeltaTime <= 0.0f || state_->timeScale <= 0.0f) return 0;
  const float step = state_->fixedDeltaTime;  // physics steps are spaced in scaled time
  int n = 0;
  // A small epsilon keeps a 60 Hz frame from drifting a step late through rounding.
  while (state_->fixedAccumulator + 1e-6f >= step && n < 8) {
    state_->fixedAccumulator -= step;
    ++n;
  }
  if (n == 8) state_->fixedAccumulator = 0.0f;
  return n;
}

void Time::BeginFixedStep() { state_->inFixedStep = true; }

void Time::EndFixedStep() {
  state_->inFixedStep = false;
  state_->fixedTime += state_->fixedDeltaTime;
}

void Time::Reset() { *state_ = State{}; }

}  // namespace platform
