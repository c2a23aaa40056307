#include "monetisation/event_script.h"

#include <cstdio>

#include "monetisation/ad_script.h"
#include "platform/analytics/analytics.h"
#include "platform/log/log.h"
#include "platform/time/time.h"
#include "session/game_context.h"

using namespace platform;

namespace swarmfall {

void EventScript::Awake() {
  if (eventScript && eventScript != this) {
    SetEnabled(false);  // the first one counts; a second never times anything
    return;
  }
  eventScript = this;
}

void EventScript::OnDestroy() {
  if (eventScript == this) eventScript = nullptr;
}

// After the frame's other work: a paused game scene still counts, the loading scene does not.
void EventScript::LateUpdate() {
  if (_startCountLevelTime && GameContext::IsGame()) _levelTime += Time::unscaledDeltaTime();
}

std::string EventScript::ProgressionName(const char* prefix, int level) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", level);
  return std::string(prefix) + digits;
}

// ---- level start and end -------------------------------------------------------------

void EventScript::LevelStart(const ParamTable& infos) {
  SendLevelStart(infos);
  DebugValues("level_start", &infos);
  StartCountLevelTime(true);
}

void EventScript::LevelStart(const std::string& eventName) {
  Analytics::gameAnalytics().AddProgressionEvent(ProgressionStatus::Start, eventName);
  DebugValues(eventName, nullptr);
  StartCountLevelTime(true);
}

void EventScript::LevelEnd(ParamTable infos) {
  const float t = StartCountLevelTime(false);
  infos.Add("time", static_cast<std::int32_t>(t));  // whole seconds, truncated
  const ParamValue* result = infos.Find("result");
  const std::string text = result ? ParamTable::ToText(*result) : std::string();
  if (text == "True" || text == "win") SendLevelCompleted(infos);
  else SendLevelFailed(infos);
  DebugValues("level_finish", &infos);
  s = text;
}

void EventScript::LevelEnd(int level, bool win) {
  const std::string name = ProgressionName(win ? "levelComplete_" : "levelFail_", level);
  Analytics::gameAnalytics().AddProgressionEvent(win ? ProgressionStatus::Complete : ProgressionStatus::Fail, name);
  DebugValues(name, nullptr);
}

void EventScript::CustomEvent(const std::string& eventName, const ParamTable& infos) {
  SendCustomEvent(eventName, infos);
  DebugValues(eventName, &infos);
}

void EventScript::NextScene() { AdScript::StartInterstitial(s); }

float EventScript::StartCountLevelTime(bool start) {
  if (!eventScript) return 0.0f;
  if (start) eventScript->_levelTime = 0.0f;
  eventScript->_startCountLevelTime = start;
  return eventScript->_levelTime;
}

void EventScript::DebugValues(const std::string& message, const ParamTable* parameters) {
  if (!debug_) return;
  std::string text = message + "\n";
  if (parameters) {
    for (const auto& [key, value] : *parameters) text += key + " = " + ParamTable::ToText(value) + "\n";
  }
  Log::Info(text);
}

// ---- the senders ---------------------------------------------------------------------

void EventScript::SendMobileAndApp(const std::string& eventName, const ParamTable& infos) {
  MobileAnalytics& mobile = Analytics::mobileAnalytics();
  mobile.LogEvent(eventName, infos);
  mobile.SendBuffer();
  Analytics::appEventLog().LogAppEvent(eventName, infos);
}

void EventScript::SendLevelStart(const ParamTable& infos) { SendMobileAndApp("levelStart", infos); }

// A won and a lost level report "levelFinish" alike; only the progression event tells them apart.
void EventScript::SendLevelCompleted(const ParamTable& infos) { SendMobileAndApp("levelFinish", infos); }
void EventScript::SendLevelFailed(const ParamTable& infos) { SendMobileAndApp("levelFinish", infos); }

void EventScript::SendCustomEvent(const std::string& eventName, const ParamTable& infos) {
  Analytics::gameAnalytics().AddDesignEvent(eventName, infos);
  SendMobileAndApp(eventName, infos);
}

}  // namespace swarmfall
