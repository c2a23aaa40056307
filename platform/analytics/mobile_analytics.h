#pragma once
// The mobile-analytics service: named events with a table of parameters,
// kept in a buffer until the buffer is sent. The buffer's events are slots
// filled in again after each send, so logging does not allocate.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/event_sink.h"

namespace platform {

class MobileAnalytics {
 public:
  static constexpr std::size_t kBufferRoom = 8;  ///< events held before the buffer grows

  explicit MobileAnalytics(std::shared_ptr<EventSink> sink);

  void LogEvent(std::string_view name, const ParamTable& params);
  void SendBuffer();  ///< delivers every buffered event, in order
  std::size_t buffered() const { return used_; }

 private:
  std::shared_ptr<EventSink> sink_;
  std::vector<AnalyticsEvent> buffer_;  ///< slots; the first used_ hold events
  std::size_t used_ = 0;
};

}  // namespace platform
