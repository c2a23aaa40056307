#pragma once
// One event as a service records it.
#include <string>

#include "platform/analytics/param_table.h"

namespace platform {

struct AnalyticsEvent {
  std::string time;     ///< wall-clock time, UTC, ISO 8601 with milliseconds
  std::string service;  ///< "gameAnalytics", "mobileAnalytics" or "appEvents"
  std::string kind;     ///< the service's kind of event: "progression", "design", "event", "appEvent"
  std::string status;   ///< progression events only: "start", "complete" or "fail"
  std::string name;
  ParamTable params;

  // Writes the current wall-clock time, in the form of `time`, over `into`
  // (a string with room for it is reused, not grown).
  static void Now(std::string& into);
};

}  // namespace platform
