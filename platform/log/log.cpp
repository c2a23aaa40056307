/*
 * Drops lines below the minimum level, counts the rest, and passes each to the sink or, with none
 * set, to standard error with a level prefix.
 */
#include "platform/log/log.h"

#include <cstdio>

namespace platform {

namespace {
LogLevel g_minimum = LogLevel::Info;
long g_lines = 0;
}  // namespace

Log::Sink& Log::sink() {
  // Function-local, so it exists on first use, even during static initialisation.
  static Sink s;
  return s;
}

void Log::Write(LogLevel level, std::string_view line) {
  if (static_cast<int>(level) < static_cast<int>(g_minimum)) return;
  ++g_lines;
  if (sink()) {
    sink()(level, line);
    return;
  }
  static const char* const prefix[] = {"", "warning: ", "error: "};
  // A string_view need not end in NUL, hence the explicit length.
  std::fprintf(stderr, "%s%.*s\n", prefix[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}

void Log::SetSink(Sink s) { sink() = std::move(s); }

void Log::SetMinimum(LogLevel level) { g_minimum = level; }

long Log::linesWritten() { return g_lines; }

}  // namespace platform
