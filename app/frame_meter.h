#pragma once
// The run's frame figures for the report: how long each frame's step and
// drawing took and how many heap allocations it made, past each scene's
// build-up (its first kBuildUpFrames frames the world steps). The allocations of a level's
// end (from the frame its outcome is decided, through the end card, to the
// next scene: the save and the records written, the results drawn) are
// summed up apart, as a scene's build-up is: they are no frame of play. Summaries are fixed-size
// histograms, so a window left open for hours measures in the same memory
// as a ten-second run.
#include <chrono>
#include <cstdint>

#include "app/run_report.h"
#include "app/value_histogram.h"

namespace swarmfall {

class FrameMeter {
 public:
  static constexpr long kBuildUpFrames = 120;

  FrameMeter();
  void StartFrame();                          ///< just before the game's frame
  // Just after it; `levelOver`: the level's outcome is decided (this frame or before).
  void StepDone(RunReport& report, bool levelOver);
  void Presented(float renderMs, RunReport& report);  ///< after drawing; `renderMs` < 0: nothing drawn
  void Finish(RunReport& report) const;       ///< medians, tails and rates into the report

 private:
  using Clock = std::chrono::steady_clock;
  ValueHistogram stepMs_, allocations_, renderMs_, workMs_;
  Clock::time_point start_{};
  std::uint64_t allocationsAtStart_ = 0;
  long stepsAtStart_ = 0;  ///< the world's frame count when the frame began
  long framesSinceLoad_ = 0;
  int lastLoads_ = 0;
  long steadyShown_ = 0;
  Clock::time_point firstShown_{}, lastShown_{};
};

}  // namespace swarmfall
