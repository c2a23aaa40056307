#pragma once
// The game's process-wide state, in one place: what lives from start-up to
// exit, across every scene change, and what the game's systems below the
// shell share: the save record in memory, whether a level is in play, the
// haptic throttle and the player's feel choices, the advert and analytics
// pacing with their persistent objects, and the shell's game-flow steps the
// session controller hands a run's end and its saving to.
//
// The classes that use a piece keep their familiar names for it
// (GameManager::canPlayHaptic, AdScript::placement, ...): those are
// references into the one GameContext. Reset() forgets all of it at once, as
// if the process had just started; the shell's ShellState::Reset() calls it,
// so the one call every test fixture makes resets both.
#include <functional>
#include <string>

#include "platform/analytics/param_table.h"
#include "session/save_data.h"

namespace swarmfall {

class AdScript;
class EventScript;

// The shell's game flow as the session controller reaches it: set by the
// shell when its state is first made (ShellState), kept across resets.
struct GameFlow {
  void (*endGame)(bool win, float delay, bool forceEnd, bool openPanel) = nullptr;  ///< the run's end: panels, analytics
  bool (*save)() = nullptr;  ///< writes the record; false when it was not written
  // The adverts and the analytics, for the revive's advert and a level's payloads.
  void (*startReward)(const std::string& placement, std::function<void()> reward,
                      std::function<void()> cancel) = nullptr;
  void (*levelStart)(const platform::ParamTable& infos) = nullptr;
  void (*levelStartNumber)(int level) = nullptr;  ///< the progression event of the level's number
  void (*levelEnd)(platform::ParamTable infos) = nullptr;
  void (*levelEndResult)(int level, bool win) = nullptr;
  void (*customEvent)(std::string_view eventName, const platform::ParamTable& infos) = nullptr;
};

class GameContext {
 public:
  // Persistent objects of the adverts and the analytics (set by their Awake, cleared on destroy).
  AdScript* adScript = nullptr;
  EventScript* eventScript = nullptr;

  // Read at start, kept to exit.
  SaveData saveData;

  // The game flow.
  bool isGame = false;           ///< a level is in play
  bool winWritten = false;       ///< the level just won is already raised in the record
  bool vibrationEnabled = true;  ///< the device's vibration is on
  bool runStatsShown = true;     ///< the HUD's timer and kill count
  bool canPlayHaptic = false;    ///< a haptic pulse may play now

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

  static GameContext& current();
  static GameFlow& flow();  ///< not reset: the shell sets it once
  static void Reset();      ///< everything but the flow back to a fresh process's values

  // The level just won counts: the record's level goes up once per win,
  // however many of the win's steps ask.
  static void RaiseLevelForWin();
  // The shell's flow steps (nothing when no shell has been made).
  static void EndGame(bool win, float delay, bool forceEnd, bool openPanel);
  static bool Save();
  static bool IsGame() { return current().isGame; }
  static int GetLevel() { return current().saveData.level; }
};

}  // namespace swarmfall
