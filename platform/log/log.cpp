/*
 * Drops lines below the minimum level, counts the rest, and gives each to the sink or, when none
 * is set, to standard error.
 */
#include "platform/log/log.h"

#include <cstdio>

namespace platform {

void Log::Write(LogLevel level, std::string_view line) {
  if (static_cast<int>(level) < static_cast<int>(state_->minimum)) return;
  ++state_->lines;
  if (state_->sink) {
    state_->sink(level, line);
    return;
  }
  // Indexed by the LogLevel value, so the order must match the enum.
  static const char* const prefix[] = {"", "warning: ", "error: "};
  // The explicit length is needed because a string_view may lack a terminating zero.
  std::fprintf(stderr, "%s%.*s\n", prefix[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}

void Log::SetSink(Sink s) { state_->sink = std::move(s); }

void Log::SetMinimum(LogLevel level) { state_->minimum = level; }

long Log::linesWritten() { return state_->lines; }

}  // namespace platform
