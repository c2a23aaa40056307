#pragma once
// The game-analytics service: progression events (a status and one
// progression name) and design events (an event name with a table of fields).
#include <memory>
#include <string>
#include <string_view>

#include "platform/analytics/event_sink.h"

namespace platform {

enum class ProgressionStatus { Start, Complete, Fail };

class GameAnalytics {
 public:
  explicit GameAnalytics(std::shared_ptr<EventSink> sink);

  void Initialize() { initialized_ = true; }  ///< idempotent; events sent before it still count
  bool initialized() const { return initialized_; }
  void AddProgressionEvent(ProgressionStatus status, std::string_view progression);
  void AddDesignEvent(std::string_view eventName, const ParamTable& fields);

  static const char* StatusName(ProgressionStatus s);

 private:
  void Send(const char* kind, const char* status, std::string_view name, const ParamTable* fields);
  std::shared_ptr<EventSink> sink_;
  AnalyticsEvent event_;  ///< filled in again for each event, so its texts keep their room
  bool initialized_ = false;
};

}  // namespace platform
