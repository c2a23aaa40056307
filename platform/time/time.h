#pragma once
// Frame clock: scaled and real frame time, the time scale and the fixed step.
// The frame loop advances it; everything else reads it.

namespace platform {

class Time {
 public:
  static float deltaTime() { return state_->inFixedStep ? state_->fixedDeltaTime : state_->deltaTime; }  ///< s, scaled (the step inside physics steps)
  static float unscaledDeltaTime() { return state_->unscaledDeltaTime; }                                ///< s, real
  static float time() { return state_->time; }                   ///< s of scaled time since the clock was reset
  static float unscaledTime() { return state_->unscaledTime; }   ///< s of real time since the clock was reset
  static float fixedDeltaTime() { return state_->fixedDeltaTime; }  ///< s of one physics step (0.02)
  static float fixedTime() { return state_->fixedTime; }         ///< s of scaled time consumed by physics steps
  static float timeScale() { return state_->timeScale; }
  static void SetTimeScale(float s) { state_->timeScale = s < 0.0f ? 0.0f : s; }
  static long frameCount() { return state_->frameCount; }
  static bool inFixedStep() { return state_->inFixedStep; }

  // Frame loop only.
  static void BeginFrame(float realDt);
  static int FixedStepsDue();  ///< steps owed this frame (at most 8; the rest is dropped)
  static void BeginFixedStep();
  static void EndFixedStep();
  static void Reset();

  // This clock's part of the engine context (platform/engine/engine_context.h).
  struct State {
    float deltaTime = 0.0f, unscaledDeltaTime = 0.0f, time = 0.0f, unscaledTime = 0.0f;
    float fixedDeltaTime = 0.02f, fixedTime = 0.0f, fixedAccumulator = 0.0f;
    float timeScale = 1.0f;
    long frameCount = 0;
    bool inFixedStep = false;
  };

 private:
  static State* const state_;
};

}  // namespace platform
