#pragma once
// Appends one JSON object a line to a file:
//   {"time":"2026-12-24T05:01:02.345Z","service":"mobileAnalytics","kind":"event",
//    "name":"levelStart","params":{"level_number":1,"level_random":"False"}}
// Parameters keep their order and their type (integer, decimal, text);
// progression events carry "status" before "name". The file is opened on the
// first event, so a run that sends nothing leaves nothing behind.
//
// A log never grows past kMaxFileBytes: the full file becomes <name>.1 (the
// older .1 goes) and a new one starts, so the three services' logs stay
// under 6 MiB together. Each line is written whole or not at all, and none
// is written when the disk would be left with less than the room Storage
// keeps for the save: such lines are dropped, counted, and said once.
#include <cstdint>
#include <string>

#include "platform/analytics/event_sink.h"

namespace platform {

class JsonLinesSink : public EventSink {
 public:
  explicit JsonLinesSink(std::string path) : path_(std::move(path)) { line_.reserve(kLineRoom); }
  ~JsonLinesSink() override;
  JsonLinesSink(const JsonLinesSink&) = delete;
  JsonLinesSink& operator=(const JsonLinesSink&) = delete;

  void Write(const AnalyticsEvent& e) override;
  const std::string& path() const { return path_; }

  static std::string Line(const AnalyticsEvent& e);  ///< the JSON text of one event, no line break
  static void AppendLine(const AnalyticsEvent& e, std::string& out);  ///< the same, added to `out`

  static constexpr std::uint64_t kMaxFileBytes = 1u << 20;
  static constexpr std::size_t kLineRoom = 4096;  ///< bytes kept for a line; a longer one grows it once
  // Lines every sink dropped since the last ResetDropped (a full disk); the
  // first drop is said on the log, once.
  static long dropped();
  static void ResetDropped();

  // The file sinks part of the engine context (platform/engine/engine_context.h).
  struct State {
    long dropped = 0;
  };

 private:
  static State* const state_;
  bool Open();
  void Rotate();
  std::string path_;
  std::string line_;  ///< the line being written, reused from event to event
  int fd_ = -1;
  std::uint64_t size_ = 0;  ///< bytes in the open file
  bool failed_ = false;     ///< the file could not be opened; said once
};

}  // namespace platform
