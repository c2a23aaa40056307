/*
 * Turns calls on three analytics services into events and hands them to sinks. Game and app events
 * fill one reused event and are written and flushed at once, while mobile events wait in a buffer
 * until SendBuffer. The facade keeps services and sinks in one shared state: the first use of a
 * service makes all three, and Reset sends what is buffered before dropping them.
 */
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

namespace {
// Room kept in an event's texts, so filling one in again does not grow it.
constexpr std::size_t kNameRoom = 64;

// The reserves cover the texts set later: a time stamp takes 24 characters with a four-digit year,
// and the longest status, "complete", takes 8.
AnalyticsEvent Scratch(const char* service, const char* kind) {
  AnalyticsEvent e{{}, service, kind, {}, {}, {}};
  e.time.reserve(32);
  e.status.reserve(16);
  e.name.reserve(kNameRoom);
  return e;
}
}  // namespace

GameAnalytics::GameAnalytics(std::shared_ptr<EventSink> sink) : sink_(std::move(sink)), event_(Scratch("gameAnalytics", "")) {}

// Null fields mean no parameters and clear the table, so those of the previous event do not come
// back in the reused one.
void GameAnalytics::Send(const char* kind, const char* status, std::string_view name, const ParamTable* fields) {
  AnalyticsEvent::Now(event_.time);
  event_.kind = kind;
  event_.status = status;
  event_.name.assign(name.data(), name.size());
  // Assigned in place: a conditional expression would copy the table into a
  // temporary first (and drop the event's own buffer for the temporary's).
  if (fields) event_.params = *fields;
  else event_.params = ParamTable{};
  sink_->Write(event_);
  sink_->Flush();
}

void GameAnalytics::AddProgressionEvent(ProgressionStatus status, std::string_view progression) {
  Send("progression", StatusName(status), progression, nullptr);
}

void GameAnalytics::AddDesignEvent(std::string_view eventName, const ParamTable& fields) {
  Send("design", "", eventName, &fields);
}

MobileAnalytics::MobileAnalytics(std::shared_ptr<EventSink> sink) : sink_(std::move(sink)) {
  for (std::size_t i = 0; i < kBufferRoom; ++i) buffer_.push_back(Scratch("mobileAnalytics", "event"));
}

void MobileAnalytics::LogEvent(std::string_view name, const ParamTable& params) {
  // Slots below used_ hold unsent events and the rest are spare: with used_ at 3, the next event
  // overwrites slot 3. When none is spare a slot is added, so a full buffer loses no event.
  if (used_ == buffer_.size()) buffer_.push_back(Scratch("mobileAnalytics", "event"));
  AnalyticsEvent& e = buffer_[used_++];
  AnalyticsEvent::Now(e.time);
  e.name.assign(name.data(), name.size());
  e.params = params;
}

void MobileAnalytics::SendBuffer() {
  for (std::size_t i = 0; i < used_; ++i) sink_->Write(buffer_[i]);
  used_ = 0;  // the slots stay, for the next events
  sink_->Flush();
}

AppEventLog::AppEventLog(std::shared_ptr<EventSink> sink) : sink_(std::move(sink)), event_(Scratch("appEvents", "appEvent")) {}

void AppEventLog::Initialize(const std::string& appId, const Options& options) {
  appId_ = appId;
  options_ = options;
  initialized_ = true;
}

// Service and kind were set by the constructor, so only time, name and parameters change here.
// Initialize need not have been called.
void AppEventLog::LogAppEvent(std::string_view name, const ParamTable& params) {
  AnalyticsEvent::Now(event_.time);
  event_.name.assign(name.data(), name.size());
  event_.params = params;
  sink_->Write(event_);
  sink_->Flush();
}

// ---- the facade --------------------------------------------------------------------

namespace {
std::shared_ptr<EventSink> FileSink(const char* file) {
  return std::make_shared<JsonLinesSink>(Analytics::Directory() + "/" + file);
}
}  // namespace

std::string Analytics::Directory() { return Storage::persistentDataPath() + "/analytics"; }

// The three are made together, on the first use of any (the ad controller's
// start-up), so none is made in the middle of play.
namespace {
Analytics::State& Made(Analytics::State& s) {
  // game stands for all three, since they are made together. A sink given through SetSinks is
  // kept; only a null one gets its file.
  if (s.game) return s;
  if (!s.gameSink) s.gameSink = FileSink("game_analytics.jsonl");
  if (!s.mobileSink) s.mobileSink = FileSink("mobile_analytics.jsonl");
  if (!s.appSink) s.appSink = FileSink("app_events.jsonl");
  s.game = std::make_unique<GameAnalytics>(s.gameSink);
  s.mobile = std::make_unique<MobileAnalytics>(s.mobileSink);
  s.app = std::make_unique<AppEventLog>(s.appSink);
  return s;
}
}  // namespace

GameAnalytics& Analytics::gameAnalytics() { return *Made(*state_).game; }
MobileAnalytics& Analytics::mobileAnalytics() { return *Made(*state_).mobile; }
AppEventLog& Analytics::appEventLog() { return *Made(*state_).app; }

void Analytics::SetSinks(std::shared_ptr<EventSink> game, std::shared_ptr<EventSink> mobile,
                         std::shared_ptr<EventSink> appEvents) {
  // Reset comes first so that buffered mobile events still reach the old sink.
  Reset();
  State& s = *state_;
  s.gameSink = std::move(game);
  s.mobileSink = std::move(mobile);
  s.appSink = std::move(appEvents);
}

void Analytics::Reset() {
  State& s = *state_;
  if (s.mobile) s.mobile->SendBuffer();
  for (auto* sink : {s.gameSink.get(), s.mobileSink.get(), s.appSink.get()})
    if (sink) sink->Flush();
  // This destroys the services, so references from the getters above must be fetched again. A sink
  // that the caller also holds lives on.
  s = State{};
  JsonLinesSink::ResetDropped();
}

long Analytics::droppedLines() { return JsonLinesSink::dropped(); }

}  // namespace platform
