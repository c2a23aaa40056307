#pragma once
// Appends one JSON object a line to a file:
//   {"time":"2026-12-24T05:01:02.345Z","service":"mobileAnalytics","kind":"event",
//    "name":"levelStart","params":{"level_number":1,"level_random":"False"}}
// Parameters keep their order and their type (integer, decimal, text);
// progression events carry "status" before "name". The file is opened on the
// first event, so a run that sends nothing leaves nothing behind.
#include <cstdio>
#include <string>

#include "platform/analytics/event_sink.h"

namespace platform {

class JsonLinesSink : public EventSink {
 public:
  explicit JsonLinesSink(std::string path) : path_(std::move(path)) {}
  ~JsonLinesSink() override;
  JsonLinesSink(const JsonLinesSink&) = delete;
  JsonLinesSink& operator=(const JsonLinesSink&) = delete;

  void Write(const AnalyticsEvent& e) override;
  void Flush() override;
  const std::string& path() const { return path_; }

  static std::string Line(const AnalyticsEvent& e);  ///< the JSON text of one event, no line break

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;  ///< the file could not be opened; said once
};

}  // namespace platform
