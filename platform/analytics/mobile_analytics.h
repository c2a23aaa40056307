#pragma once
// The mobile-analytics service: named events with a table of parameters,
// kept in a buffer until the buffer is sent.
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/event_sink.h"

namespace platform {

class MobileAnalytics {
 public:
  explicit MobileAnalytics(std::shared_ptr<EventSink> sink) : sink_(std::move(sink)) {}

  void LogEvent(const std::string& name, const ParamTable& params);
  void SendBuffer();  ///< delivers every buffered event, in order
  std::size_t buffered() const { return buffer_.size(); }

 private:
  std::shared_ptr<EventSink> sink_;
  std::vector<AnalyticsEvent> buffer_;
};

}  // namespace platform
