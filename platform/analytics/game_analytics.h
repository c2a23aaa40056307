#pragma once
// The game-analytics service: progression events (a status and one
// progression name) and design events (an event name with a table of fields).
#include <memory>
#include <string>

#include "platform/analytics/event_sink.h"

namespace platform {

enum class ProgressionStatus { Start, Complete, Fail };

class GameAnalytics {
 public:
  explicit GameAnalytics(std::shared_ptr<EventSink> sink) : sink_(std::move(sink)) {}

  void Initialize() { initialized_ = true; }  ///< idempotent; events sent before it still count
  bool initialized() const { return initialized_; }
  void AddProgressionEvent(ProgressionStatus status, const std::string& progression);
  void AddDesignEvent(const std::string& eventName, const ParamTable& fields);

  static const char* StatusName(ProgressionStatus s);

 private:
  std::shared_ptr<EventSink> sink_;
  bool initialized_ = false;
};

}  // namespace platform
