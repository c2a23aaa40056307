#pragma once
// Where an analytics service delivers its events. A phone build hands them to
// the service's SDK; here they are written down (JsonLinesSink) or kept in
// memory (tests).
#include <vector>

#include "platform/analytics/analytics_event.h"

namespace platform {

class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void Write(const AnalyticsEvent& e) = 0;
  virtual void Flush() {}
};

// Keeps every event; tests read them back.
class MemorySink : public EventSink {
 public:
  void Write(const AnalyticsEvent& e) override { events.push_back(e); }
  std::vector<AnalyticsEvent> events;
};

}  // namespace platform
