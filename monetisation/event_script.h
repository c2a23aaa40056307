#pragma once
// The one entry point for analytics. The game calls its static operations at
// level start, at level end and for custom events; each goes to the three
// services by kind and, while `debug_` holds, to the log with its parameters:
//
//   operation                 | game analytics          | mobile analytics     | app events   | log
//   LevelStart(infos)         | -                       | "levelStart", send   | "levelStart" | "level_start"
//   LevelStart(eventName)     | progression start       | -                    | -            | eventName
//   LevelEnd(infos)           | -                       | "levelFinish", send  | "levelFinish"| "level_finish"
//   LevelEnd(level, win)      | progression complete /  | -                    | -            | the same name
//                             | fail "levelComplete_0007"                      |              |
//   CustomEvent(name, infos)  | design event            | name, send           | name         | name
//
// It also times a level in real time (the "time" key of the level end) and
// keeps the last level's result, which places the interstitial shown on the
// way to the next level.
#include <string>
#include <string_view>

#include "platform/analytics/param_table.h"
#include "platform/scene/component.h"
#include "session/game_context.h"

namespace swarmfall {

class EventScript : public platform::Component {
 public:
  static inline std::string& s = GameContext::current().lastLevelResult;   ///< "result" of the last finished level ("win" / "lose")
  static inline bool& debug_ = GameContext::current().eventDebug;   ///< write every event to the log
 private:
  bool _startCountLevelTime = false;   ///< the level timer runs
  float _levelTime = 0.0f;             ///< s of real time since the level timer started
  std::string debugText_;              ///< the log entry being written, reused from event to event
 public:
  static inline EventScript*& eventScript = GameContext::current().eventScript;

  static void LevelStart(const platform::ParamTable& infos);
  static void LevelStart(std::string_view eventName);
  static void LevelEnd(platform::ParamTable infos);
  static void LevelEnd(int level, bool win);
  static void CustomEvent(std::string_view eventName, const platform::ParamTable& infos);
  // Asks the ad controller for the interstitial on the way to the next level.
  static void NextScene();
  // Starts (from 0) or stops the level timer; returns the time counted so far.
  static float StartCountLevelTime(bool start);
  static void DebugValues(std::string_view message, const platform::ParamTable* parameters);

  // "levelComplete_" + 7 -> "levelComplete_0007"; 12345 keeps all five digits.
  static std::string ProgressionName(const char* prefix, int level);

  float levelTime() const { return _levelTime; }

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  static void SendLevelStart(const platform::ParamTable& infos);
  static void SendLevelCompleted(const platform::ParamTable& infos);
  static void SendLevelFailed(const platform::ParamTable& infos);
  static void SendCustomEvent(std::string_view eventName, const platform::ParamTable& infos);
  static void SendMobileAndApp(std::string_view eventName, const platform::ParamTable& infos);
};

}  // namespace swarmfall
