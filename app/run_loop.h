#pragma once
// The frame loop shared by headless runs and the window: input (script,
// autopilot, the runner's presses of the flow controls), the game's frame,
// figures for the report, and the stop conditions.
#include <functional>
#include <string>

#include "app/run_options.h"
#include "app/run_report.h"

namespace swarmfall {

class GameApp;
struct ReplayFile;

struct FrameHooks {
  std::function<void()> pollInput;            ///< after Input::NewFrame (the window's events)
  std::function<void()> afterUi;              ///< after the UI saw the pointer, before the world steps
  std::function<float()> frameTime;           ///< s of the coming frame; empty: the fixed headless step
  std::function<float(long frame, bool last, RunReport&)> present;  ///< draws the frame; its render ms, or < 0
  std::function<bool()> quit;                 ///< the user closed the window
  std::function<void(GameApp&)> perFrame;     ///< background/foreground changes and the like
  // A replay watched in a window, before each recorded frame: the window's
  // own keys (pause, speed, leave). False leaves; `show` says whether this
  // frame is drawn (at 4x speed one in four). While `catchingUp` the frames
  // before the part watched are played undrawn. `progress` 0..1: how far the
  // run-up has got while catching up, else how far the part watched.
  std::function<bool(bool& show, bool catchingUp, float progress)> watch;
  // The end card's REPLAY was pressed: the run ends there and the replay of
  // the level just finished (kept in replays/) is handed over to be watched.
  // Empty: the control does nothing.
  std::function<void(const std::string& replay)> replayWanted;
  // The replay to play, already read and checked by the caller (the window
  // reads it first for its screen size); the run takes it over. Null: the
  // run reads --replay itself.
  ReplayFile* loadedReplay = nullptr;
  bool pressFlowControls = true;              ///< the runner starts and continues levels by itself
  bool printReport = true;                    ///< the report goes to standard output without --report
};

// Runs the game until a stop condition and writes the report. Returns the exit code.
int RunGame(const RunOptions& options, FrameHooks& hooks);

// Without a window: a fixed frame time, no drawing.
int RunHeadless(const RunOptions& options);

}  // namespace swarmfall
