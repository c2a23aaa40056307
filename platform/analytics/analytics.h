#pragma once
// The three analytics services of the application. Each writes to its own
// sink; by default a JSON Lines file in "analytics/" under the data directory:
//   game_analytics.jsonl    progression and design events
//   mobile_analytics.jsonl  named events, as each buffer is sent
//   app_events.jsonl        the social SDK's app events
#include <memory>
#include <string>

#include "platform/analytics/app_event_log.h"
#include "platform/analytics/game_analytics.h"
#include "platform/analytics/mobile_analytics.h"

namespace platform {

class Analytics {
 public:
  // The services, made on first use with file sinks under the data directory.
  static GameAnalytics& gameAnalytics();
  static MobileAnalytics& mobileAnalytics();
  static AppEventLog& appEventLog();

  // Replaces the three sinks (tests keep events in memory); null: the files.
  static void SetSinks(std::shared_ptr<EventSink> game, std::shared_ptr<EventSink> mobile,
                       std::shared_ptr<EventSink> appEvents);
  static std::string Directory();  ///< the data directory + "/analytics"
  // Flushes and forgets the services (files close; the next use opens them
  // again); the count of dropped lines starts again at 0.
  static void Reset();
  static long droppedLines();  ///< lines the file sinks dropped for a full disk since Reset

  // The services part of the engine context (platform/engine/engine_context.h).
  struct State {
    std::shared_ptr<EventSink> gameSink, mobileSink, appSink;  ///< null: the files
    std::unique_ptr<GameAnalytics> game;                       ///< the three made together, on first use
    std::unique_ptr<MobileAnalytics> mobile;
    std::unique_ptr<AppEventLog> app;
  };

 private:
  static State* const state_;
};

}  // namespace platform
