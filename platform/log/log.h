#pragma once
// The engine's logger. Lines go to a sink (standard error by default); tests
// and the headless runner can capture them or keep them quiet.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  static void SetSink(Sink sink);   ///< empty: back to standard error
  static void SetMinimum(LogLevel level);
  static long linesWritten();

  // The logger's part of the engine context (platform/engine/engine_context.h).
  struct State {
    Sink sink;
    LogLevel minimum = LogLevel::Info;
    long lines = 0;
  };

 private:
  static State* const state_;
};

}  // namespace platform
