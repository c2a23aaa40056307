/*
 * Times each frame and counts its heap allocations, leaving out the frames a new scene spends
 * building up. StartFrame, StepDone and Presented must run in that order, because the later two
 * measure from the start mark and Presented relies on the frame count StepDone has just advanced.
 * Peaks and tallies go straight into the report, while medians, tails and rates wait in histograms
 * until Finish.
 */
#include "app/frame_meter.h"

#include <algorithm>

#include "app/allocation_counter.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"

using namespace platform;

namespace swarmfall {

namespace {
double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

// Loads made before the meter existed are not taken for a scene change, yet the first frames still
// count as build-up.
FrameMeter::FrameMeter() : lastLoads_(SceneManager::loadCount()) {}

void FrameMeter::StartFrame() {
  stepsAtStart_ = Time::frameCount();
  allocationsAtStart_ = AllocationCounter::count();
  start_ = Clock::now();
}

void FrameMeter::StepDone(RunReport& report, bool levelOver) {
  const auto stepped = Clock::now();
  const std::uint64_t used = AllocationCounter::count() - allocationsAtStart_;
  if (SceneManager::loadCount() != lastLoads_) {
    lastLoads_ = SceneManager::loadCount();
    framesSinceLoad_ = 0;
    report.allocSceneLoadMax = std::max(report.allocSceneLoadMax, used);
    return;
  }
  // A frame the world stood through (a full-screen advert over a scene just
  // loaded) is no part of the scene's build-up, which waits for the advert.
  const bool buildUp = framesSinceLoad_ < kBuildUpFrames;
  if (buildUp) report.allocSceneLoadMax = std::max(report.allocSceneLoadMax, used);
  if (buildUp && Time::frameCount() == stepsAtStart_) return;
  // With 120 build-up frames, the 121st counted since the load is the first measured.
  if (++framesSinceLoad_ <= kBuildUpFrames) return;
  stepMs_.Add(Ms(stepped - start_));
  if (levelOver) {
    report.allocLevelEndMax = std::max(report.allocLevelEndMax, used);
    return;
  }
  allocations_.Add(static_cast<double>(used));
  report.allocMax = std::max(report.allocMax, used);
  if (used > 0) ++report.framesAllocating;
}

void FrameMeter::Presented(float renderMs, RunReport& report) {
  if (renderMs < 0.0f || framesSinceLoad_ <= kBuildUpFrames) return;
  const auto shown = Clock::now();
  renderMs_.Add(renderMs);
  const double work = Ms(shown - start_);
  workMs_.Add(work);
  // The budget is about 16.67 ms, so a 17 ms frame counts as over.
  if (work > 1000.0 / 60.0) ++report.framesOverBudget;
  if (steadyShown_++ == 0) firstShown_ = shown;
  lastShown_ = shown;
}

void FrameMeter::Finish(RunReport& report) const {
  report.frameMedianMs = stepMs_.Percentile(0.5);
  report.frameP99Ms = stepMs_.Percentile(0.99);
  report.frameMaxMs = stepMs_.max();
  if (allocations_.count() > 0) {
    // Adding 0.5 makes the cast round to nearest: 12.6 becomes 13.
    report.allocSteady = static_cast<std::uint64_t>(allocations_.Percentile(0.5) + 0.5);
    report.allocMean = allocations_.mean();
  }
  if (renderMs_.count() > 0) {
    report.renderMedianMs = renderMs_.Percentile(0.5);
    report.renderP99Ms = renderMs_.Percentile(0.99);
    report.frameWorkMedianMs = workMs_.Percentile(0.5);
    report.frameWorkP99Ms = workMs_.Percentile(0.99);
    const double shownSeconds = std::chrono::duration<double>(lastShown_ - firstShown_).count();
    // Frames are one more than the gaps between them: 61 shown over one second give 60.
    if (steadyShown_ > 1 && shownSeconds > 0) report.framesPerSecond = static_cast<double>(steadyShown_ - 1) / shownSeconds;
  }
}

}  // namespace swarmfall
