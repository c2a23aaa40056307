#pragma once
// What the command line asked for.
#include <cstdint>
#include <string>

#include "app/pilot_style.h"

namespace swarmfall {

struct RunOptions {
  bool headless = false;
  bool autopilot = false;
  PilotPlayer player = PilotPlayer::Autopilot;  ///< who the autopilot plays as (--player)
  PilotPick pick = PilotPick::Weapons;          ///< how it picks the level-up cards (--pick)
  std::string inputScript;      ///< file of timed input; empty: none
  std::uint64_t seed = 1;
  int level = -1;               ///< start at this save level (0 = the first level); -1: as saved
  int levels = 1;               ///< levels to play in a row (headless)
  double maxSeconds = 0.0;      ///< stop once the game's clock (every stepped frame) has run this long; 0: four hours
  std::string dataDir;
  std::string reportFile;       ///< empty: standard output
  std::string screenshot;       ///< PNG to write after `frames` frames
  long frames = 0;              ///< with --screenshot: frames to render first
  long drawLast = 0;            ///< with --screenshot: > 0 draws only the last this many frames (and the first)
  float frameTime = 1.0f / 60;  ///< s per headless frame
  int width = 405, height = 720;
  std::string contentDir;
  std::string operatorConfig;   ///< the operator's ad and social SDK identifiers (JSON)
  bool operatorConfigGiven = false;  ///< named on the command line: it must exist
  bool verbose = false;
  std::string record;           ///< write the run's replay here when it ends or is quit; empty: none
  std::string replay;           ///< play this replay (in a window to watch, headless to verify)
  std::string daily;            ///< play this day's daily run (YYYY-MM-DD); empty: the save's own game
  bool keepRecentReplays = false;  ///< also keep the run in replays/ under the data folder (the window)
};

}  // namespace swarmfall
