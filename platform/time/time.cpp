#include "platform/time/time.h"

namespace platform {

void Time::BeginFrame(float realDt) {
  if (realDt < 0.0f) realDt = 0.0f;
  // A long stall (debugger, window drag) must not become one huge game step.
  if (realDt > 0.1f) realDt = 0.1f;
  unscaledDeltaTime_ = realDt;
  deltaTime_ = realDt * timeScale_;
  unscaledTime_ += realDt;
  time_ += deltaTime_;
  fixedAccumulator_ += deltaTime_;
  ++frameCount_;
}

int Time::FixedStepsDue() {
  if (fixedDeltaTime_ <= 0.0f || timeScale_ <= 0.0f) return 0;
  const float step = fixedDeltaTime_;  // physics steps are spaced in scaled time
  int n = 0;
  // A small epsilon keeps a 60 Hz frame from drifting a step late through rounding.
  while (fixedAccumulator_ + 1e-6f >= step && n < 8) {
    fixedAccumulator_ -= step;
    ++n;
  }
  if (n == 8) fixedAccumulator_ = 0.0f;
  return n;
}

void Time::BeginFixedStep() { inFixedStep_ = true; }

void Time::EndFixedStep() {
  inFixedStep_ = false;
  fixedTime_ += fixedDeltaTime_;
}

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = 0.0f;
  fixedTime_ = fixedAccumulator_ = 0.0f;
  fixedDeltaTime_ = 0.02f;
  timeScale_ = 1.0f;
  frameCount_ = 0;
  inFixedStep_ = false;
}

}  // namespace platform
