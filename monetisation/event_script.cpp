/*
 * Static operations send each event to the analytics services, then hand its name and parameters
 * to DebugValues for the log. A level is timed by the one registered component: LevelStart zeroes
 * and starts the timer, LateUpdate adds to it, and LevelEnd(infos) stops it and adds the time to
 * the parameters. That same LevelEnd stores the result in `s`, which NextScene passes to the ad
 * controller, so it has to run before NextScene. Without a registered component events are still
 * sent, but the time reads 0.
 */
#include "monetisation/event_script.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "monetisation/ad_script.h"
#include "platform/analytics/analytics.h"
#include "platform/log/log.h"
#include "platform/time/time.h"
#include "session/game_context.h"

using namespace platform;

namespace swarmfall {

namespace {
constexpr std::size_t kDebugTextRoom = 2048;

// "levelComplete_" + 7 -> "levelComplete_0007", into a buffer of the caller's.
std::string_view WriteProgressionName(char (&buf)[64], const char* prefix, int level) {
  // snprintf returns the length it wanted, which can exceed the buffer, so the view is clamped to
  // the 63 characters that fit; an error gives an empty view. The view points into `buf` and is
  // valid only as long as that is.
  const int n = std::snprintf(buf, sizeof buf, "%s%04d", prefix, level);
  return {buf, n > 0 ? std::min(static_cast<std::size_t>(n), sizeof buf - 1) : 0};
}
}  // namespace

void EventScript::Awake() {
  if (eventScript && eventScript != this) {
    SetEnabled(false);  // the first one counts; a second never times anything
    return;
  }
  eventScript = this;
  debugText_.reserve(kDebugTextRoom);
}

void EventScript::OnDestroy() {
  // Destroying a disabled duplicate must not unregister the component that does the timing.
  if (eventScript == this) eventScript = nullptr;
}

// After the frame's other work: a paused game scene still counts, the loading scene does not.
void EventScript::LateUpdate() {
  if (_startCountLevelTime && GameContext::IsGame()) _levelTime += Time::unscaledDeltaTime();
}


// Returns an owning string, because a view into the local buffer would dangle.
std::string EventScript::ProgressionName(const char* prefix, int level) {
  char buf[64];
  return std::string(WriteProgressionName(buf, prefix, level));
}

// ---- level start and end -------------------------------------------------------------

void EventScript::LevelStart(const ParamTable& infos) {
  SendLevelStart(infos);
  DebugValues("level_start", &infos);
  StartCountLevelTime(true);
}

void EventScript::LevelStart(std::string_view eventName) {
  Analytics::gameAnalytics().AddProgressionEvent(ProgressionStatus::Start, eventName);
  DebugValues(eventName, nullptr);
  StartCountLevelTime(true);
}

void EventScript::LevelEnd(ParamTable infos) {
  // Stop the timer before anything is sent, so the time is part of the parameters that the
  // services and the log receive; 83.9 s is reported as 83.
  const float t = StartCountLevelTime(false);
  infos.Add("time", static_cast<std::int32_t>(t));  // whole seconds, truncated
  const std::optional<ParamValue> result = infos.Find("result");
  const std::string text = result ? ParamTable::ToText(*result) : std::string();
  // The match is exact. A missing "result" gives an empty text, which counts as a failed level and
  // is also what `s` then holds.
  if (text == "True" || text == "win") SendLevelCompleted(infos);
  else SendLevelFailed(infos);
  DebugValues("level_finish", &infos);
  s = text;
}

// Sends only the progression event: the timer and `s` stay as they are.
void EventScript::LevelEnd(int level, bool win) {
  char buf[64];
  const std::string_view name = WriteProgressionName(buf, win ? "levelComplete_" : "levelFail_", level);
  Analytics::gameAnalytics().AddProgressionEvent(win ? ProgressionStatus::Complete : ProgressionStatus::Fail, name);
  DebugValues(name, nullptr);
}

void EventScript::CustomEvent(std::string_view eventName, const ParamTable& infos) {
  SendCustomEvent(eventName, infos);
  DebugValues(eventName, &infos);
}

void EventScript::NextScene() { AdScript::StartInterstitial(s); }

float EventScript::StartCountLevelTime(bool start) {
  if (!eventScript) return 0.0f;
  // Only a start clears the time, so a stop returns the full count and levelTime() keeps it until
  // the next start.
  if (start) eventScript->_levelTime = 0.0f;
  eventScript->_startCountLevelTime = start;
  return eventScript->_levelTime;
}

void EventScript::DebugValues(std::string_view message, const ParamTable* parameters) {
  if (!debug_) return;
  std::string local;
  // Reuses the component's buffer to save an allocation per event; with no component registered a
  // local string serves.
  std::string& text = eventScript ? eventScript->debugText_ : local;
  text.assign(message.data(), message.size());
  text += '\n';
  if (parameters) {
    for (const ParamTable::Entry e : *parameters) {
      text.append(e.key.data(), e.key.size());
      text += " = ";
      ParamTable::AppendText(e.value, text);
      text += '\n';
    }
  }
  Log::Info(text);
}

// ---- the senders ---------------------------------------------------------------------

void EventScript::SendMobileAndApp(std::string_view eventName, const ParamTable& infos) {
  MobileAnalytics& mobile = Analytics::mobileAnalytics();
  mobile.LogEvent(eventName, infos);
  mobile.SendBuffer();
  Analytics::appEventLog().LogAppEvent(eventName, infos);
}

void EventScript::SendLevelStart(const ParamTable& infos) { SendMobileAndApp("levelStart", infos); }

// A won and a lost level report "levelFinish" alike; only the progression event tells them apart.
void EventScript::SendLevelCompleted(const ParamTable& infos) { SendMobileAndApp("levelFinish", infos); }
void EventScript::SendLevelFailed(const ParamTable& infos) { SendMobileAndApp("levelFinish", infos); }

void EventScript::SendCustomEvent(std::string_view eventName, const ParamTable& infos) {
  Analytics::gameAnalytics().AddDesignEvent(eventName, infos);
  SendMobileAndApp(eventName, infos);
}

}  // namespace swarmfall
