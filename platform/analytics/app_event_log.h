#pragma once
// The social SDK's app-event log: named app events with a table of
// parameters and no value to sum. The app identifier is the operator's and is
// kept here only to be handed to the SDK; it is never written anywhere.
#include <memory>
#include <string>
#include <string_view>

#include "platform/analytics/event_sink.h"

namespace platform {

class AppEventLog {
 public:
  struct Options {
    std::string locale = "en_US";
    bool cookies = true, logging = true, status = true, frictionlessRequests = true;
  };

  explicit AppEventLog(std::shared_ptr<EventSink> sink);

  void Initialize(const std::string& appId, const Options& options);
  bool initialized() const { return initialized_; }
  void LogAppEvent(std::string_view name, const ParamTable& params);

 private:
  std::shared_ptr<EventSink> sink_;
  AnalyticsEvent event_;  ///< filled in again for each event
  std::string appId_;
  Options options_;
  bool initialized_ = false;
};

}  // namespace platform
