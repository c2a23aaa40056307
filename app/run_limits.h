#pragma once
// When a run stops: the game-time limit (--max-seconds, else four hours),
// the frame count of a screenshot, and the end of the last level asked for.
#include "app/run_options.h"

namespace swarmfall {

class RunLimits {
 public:
  explicit RunLimits(const RunOptions& o);

  // Before a frame: a limit is reached and the run stops here.
  bool Reached(long frame, double gameSeconds) const;
  void Count(float dt) { runSeconds_ += dt; }  ///< every frame's time, paused or not
  // After a frame: it was the run's last (the screenshot's, or the end of the
  // last level asked for, when the runner presses the flow controls).
  bool IsLast(long frame, bool pressFlowControls, bool levelEnded, bool wantMore) const;

 private:
  double maxGameSeconds_;
  long maxFrames_;  ///< -1: no frame limit
  // With nobody at the controls (headless, no autopilot, no script) a panel
  // that pauses the run, the first level-up's, is never answered and the game
  // clock stands for good: then every frame's time counts towards the limit,
  // paused or not. A played run counts game time only.
  bool nobodyPlays_;
  double runSeconds_ = 0.0;
};

}  // namespace swarmfall
