#include "app/run_limits.h"

namespace swarmfall {

RunLimits::RunLimits(const RunOptions& o)
    : maxGameSeconds_(o.maxSeconds > 0 ? o.maxSeconds : 4.0 * 3600.0),
      maxFrames_(!o.screenshot.empty() && o.frames > 0 ? o.frames : -1),
      nobodyPlays_(o.headless && !o.autopilot && o.inputScript.empty()) {}

bool RunLimits::Reached(long frame, double gameSeconds) const {
  if (gameSeconds >= maxGameSeconds_ || (maxFrames_ >= 0 && frame >= maxFrames_)) return true;
  return nobodyPlays_ && runSeconds_ >= maxGameSeconds_;
}

bool RunLimits::IsLast(long frame, bool pressFlowControls, bool levelEnded, bool wantMore) const {
  if (maxFrames_ >= 0) return frame + 1 >= maxFrames_;
  // A person at the window plays on for as long as they like.
  return pressFlowControls && levelEnded && !wantMore;
}

}  // namespace swarmfall
