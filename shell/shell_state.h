#pragma once
// The shell's process-wide state, in one place: what lives from the first
// bootstrap to exit, across every scene change. The shell's objects (the
// bootstrap, the loader, the fade, the notices), the settings read at start,
// the player's choices, and the flags and counters the loading and the
// shell's flow keep. What the game below the shell shares (the save record,
// whether a level is in play, the adverts' and analytics' pacing) is the
// GameContext (session/game_context.h).
//
// The classes that use a piece keep their familiar names for it (SA::instance,
// LoadScript::progress, ...): those are references into the one ShellState.
// Reset() forgets all of it and the GameContext at once, as if the process
// had just started, for tests that build several games in one process.
#include <functional>
#include <string>
#include <vector>

#include "session/game_context.h"
#include "shell/records.h"
#include "shell/player_settings.h"
#include "shell/settings_data.h"

namespace swarmfall {

class SA;
class Initialize;
class LoadScript;
class LoadFillBar;
class FadeScript;
class SaveNotice;
class PanelManager;
class AnimationPopupList;

class ShellState {
 public:
  // The shell's persistent objects (set by their Awake, cleared on destroy).
  SA* sa = nullptr;
  Initialize* init = nullptr;
  LoadScript* loadScript = nullptr;
  LoadFillBar* loadFillBar = nullptr;
  FadeScript* fadeScript = nullptr;
  SaveNotice* saveNotice = nullptr;
  PanelManager* panelManager = nullptr;

  // Read at start, kept to exit.
  SettingsData settings;
  std::string savePath;           ///< fixed the first time it is asked for
  PlayerSettings playerSettings;  ///< the player's own choices (settings.json)
  Records records;                ///< the player's records (records.json)

  // The game flow.
  int debugIndex = 0;                ///< running number of event-log lines
  bool privacyPolicyAsking = false;  ///< a privacy gate is running
  int saveErrors = 0;                ///< writes of the save file that failed
  float loadProgress = 0.0f;         ///< 0..1, the scene load's progress
  int loadOperations = 0;            ///< open load operations
  std::vector<AnimationPopupList*> popupBreakPoints;  ///< open popup lists, the latest last

  // The run in play, for the records at its end.
  bool runResumed = false;        ///< it continued a saved run
  int runEvolvedAtStart = 0;      ///< weapons already evolved when it started
  Records::Fell recordsFell;      ///< what the last finished run broke

  // The daily run.
  std::string dailyDate;          ///< the day in play or ready on the menu; empty: none
  SaveData dailyHeldSave;         ///< the player's own record while a daily run is on
  bool dailyStarted = false;      ///< the daily run has been started: the next scene load leaves it
  std::string pinnedToday;        ///< a replay's recording day, the menu's "today"; empty: the clock's

  // The end card's REPLAY: the run ends here and the window plays its replay.
  bool replayRequested = false;

  ShellState();  ///< hands the shell's game flow to the GameContext

  static ShellState& current();
  // Everything back to a fresh process's values (the GameContext too), the player's settings
  // applied again, and the analytics services closed (they open their files
  // under the next data directory).
  static void Reset();
};

}  // namespace swarmfall
