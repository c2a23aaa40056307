#include "platform/analytics/analytics.h"

#include "platform/analytics/json_lines_sink.h"
#include "platform/storage/storage.h"

namespace platform {

// ---- the services ----------------------------------------------------------------

const char* GameAnalytics::StatusName(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "start";
}

void GameAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
  AnalyticsEvent e{AnalyticsEvent::Now(), "gameAnalytics", "progression", StatusName(status), progression, {}};
  sink_->Write(e);
  sink_->Flush();
}

void GameAnalytics::AddDesignEvent(const std::string& eventName, const ParamTable& fields) {
  AnalyticsEvent e{AnalyticsEvent::Now(), "gameAnalytics", "design", "", eventName, fields};
  sink_->Write(e);
  sink_->Flush();
}

void MobileAnalytics::LogEvent(const std::string& name, const ParamTable& params) {
  buffer_.push_back({AnalyticsEvent::Now(), "mobileAnalytics", "event", "", name, params});
}

void MobileAnalytics::SendBuffer() {
  for (const AnalyticsEvent& e : buffer_) sink_->Write(e);
  buffer_.clear();
  sink_->Flush();
}

void AppEventLog::Initialize(const std::string& appId, const Options& options) {
  appId_ = appId;
  options_ = options;
  initialized_ = true;
}

void AppEventLog::LogAppEvent(const std::string& name, const ParamTable& params) {
  sink_->Write({AnalyticsEvent::Now(), "appEvents", "appEvent", "", name, params});
  sink_->Flush();
}

// ---- the facade --------------------------------------------------------------------

namespace {
struct Services {
  std::shared_ptr<EventSink> gameSink, mobileSink, appSink;
  std::unique_ptr<GameAnalytics> game;
  std::unique_ptr<MobileAnalytics> mobile;
  std::unique_ptr<AppEventLog> app;
};

Services& services() {
  static Services s;
  return s;
}

std::shared_ptr<EventSink> FileSink(const char* file) {
  return std::make_shared<JsonLinesSink>(Analytics::Directory() + "/" + file);
}
}  // namespace

std::string Analytics::Directory() { return Storage::persistentDataPath() + "/analytics"; }

GameAnalytics& Analytics::gameAnalytics() {
  Services& s = services();
  if (!s.game) {
    if (!s.gameSink) s.gameSink = FileSink("game_analytics.jsonl");
    s.game = std::make_unique<GameAnalytics>(s.gameSink);
  }
  return *s.game;
}

MobileAnalytics& Analytics::mobileAnalytics() {
  Services& s = services();
  if (!s.mobile) {
    if (!s.mobileSink) s.mobileSink = FileSink("mobile_analytics.jsonl");
    s.mobile = std::make_unique<MobileAnalytics>(s.mobileSink);
  }
  return *s.mobile;
}

AppEventLog& Analytics::appEventLog() {
  Services& s = services();
  if (!s.app) {
    if (!s.appSink) s.appSink = FileSink("app_events.jsonl");
    s.app = std::make_unique<AppEventLog>(s.appSink);
  }
  return *s.app;
}

void Analytics::SetSinks(std::shared_ptr<EventSink> game, std::shared_ptr<EventSink> mobile,
                         std::shared_ptr<EventSink> appEvents) {
  Reset();
  Services& s = services();
  s.gameSink = std::move(game);
  s.mobileSink = std::move(mobile);
  s.appSink = std::move(appEvents);
}

void Analytics::Reset() {
  Services& s = services();
  if (s.mobile) s.mobile->SendBuffer();
  for (auto* sink : {s.gameSink.get(), s.mobileSink.get(), s.appSink.get()})
    if (sink) sink->Flush();
  s = Services{};
  JsonLinesSink::ResetDropped();
}

long Analytics::droppedLines() { return JsonLinesSink::dropped(); }

}  // namespace platform
