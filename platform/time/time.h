#pragma once
// Frame clock: scaled and real frame time, the time scale and the fixed step.
// The frame loop advances it; everything else reads it.

namespace platform {

class Time {
 public:
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }  ///< s, scaled (the step inside physics steps)
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }                                ///< s, real
  static float time() { return time_; }                   ///< s of scaled time since the clock was reset
  static float unscaledTime() { return unscaledTime_; }   ///< s of real time since the clock was reset
  static float fixedDeltaTime() { return fixedDeltaTime_; }  ///< s of one physics step (0.02)
  static float fixedTime() { return fixedTime_; }         ///< s of scaled time consumed by physics steps
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
  static long frameCount() { return frameCount_; }
  static bool inFixedStep() { return inFixedStep_; }

  // Frame loop only.
  static void BeginFrame(float realDt);
  static int FixedStepsDue();  ///< steps owed this frame (at most 8; the rest is dropped)
  static void BeginFixedStep();
  static void EndFixedStep();
  static void Reset();

 private:
  static inline float deltaTime_ = 0.0f, unscaledDeltaTime_ = 0.0f, time_ = 0.0f, unscaledTime_ = 0.0f;
  static inline float fixedDeltaTime_ = 0.02f, fixedTime_ = 0.0f, fixedAccumulator_ = 0.0f;
  static inline float timeScale_ = 1.0f;
  static inline long frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace platform
