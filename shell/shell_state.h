#pragma once
// The shell's process-wide state, in one place: what lives from the first
// bootstrap to exit, across every scene change. The shell's objects (the
// bootstrap, the loader, the fade, the notices, the ad and event scripts),
// the settings and the save record read at start, the player's choices, and
// the flags and counters the game flow keeps.
//
// The classes that use a piece keep their familiar names for it (SA::instance,
// AdScript::placement, ...): those are references into the one ShellState.
// Reset() forgets all of it at once, as if the process had just started, for
// tests that build several games in one process.
#include <functional>
#include <string>
#include <vector>

#include "session/save_data.h"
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
class AdScript;
class EventScript;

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
  AdScript* adScript = nullptr;
  EventScript* eventScript = nullptr;

  // Read at start, kept to exit.
  SettingsData settings;
  SaveData saveData;
  std::string savePath;           ///< fixed the first time it is asked for
  PlayerSettings playerSettings;  ///< the player's own choices (settings.json)

  // The game flow.
  bool isGame = false;               ///< a level is in play
  int debugIndex = 0;                ///< running number of event-log lines
  bool privacyPolicyAsking = false;  ///< a privacy gate is running
  int saveErrors = 0;                ///< writes of the save file that failed
  bool winWritten = false;           ///< the level just won is already raised in the record
  float loadProgress = 0.0f;         ///< 0..1, the scene load's progress
  int loadOperations = 0;            ///< open load operations
  bool vibrationEnabled = true;      ///< the device's vibration is on
  bool runStatsShown = true;         ///< the HUD's timer and kill count
  bool canPlayHaptic = false;        ///< a haptic pulse may play now
  std::vector<AnimationPopupList*> popupBreakPoints;  ///< open popup lists, the latest last

  // Adverts: the operator's unit ids and the pacing of the shows.
  std::string interstitialAdUnitId, rewardedAdUnitId, bannerAdUnitId;
  int startInterstitialLevel = 0;  ///< interstitials from this saved level index on
  bool bannerReady = false;        ///< a banner has loaded
  bool interReady = false;         ///< the pacing interval has elapsed
  int adRetryAttempt = 0;          ///< consecutive failed loads, both kinds
  std::string adPlacement;         ///< of the advert requested or shown
  std::function<void()> rewardEvent, rewardCanceledEvent;  ///< the last rewarded request's reward and cancel
  float firstAd = 0.0f;            ///< s of game time since start
  bool adFirstOnce = false;        ///< the first-ad time has been reached

  // Analytics.
  std::string lastLevelResult;  ///< "result" of the last finished level ("win" / "lose")
  bool eventDebug = true;       ///< write every event to the log

  static ShellState& current();
  // Everything back to a fresh process's values, the player's settings
  // applied again, and the analytics services closed (they open their files
  // under the next data directory).
  static void Reset();
};

}  // namespace swarmfall
