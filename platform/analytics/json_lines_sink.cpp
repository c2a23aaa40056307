/*
 * Turns each event into one line of JSON and appends it to a file that is opened by the first
 * Write. It also supplies the UTC timestamp that events carry.
 */
#include "platform/analytics/json_lines_sink.h"

#include <ctime>
#include <sys/time.h>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/storage/storage.h"

namespace platform {

namespace {
// Ordered keys, and floats printed in their shortest exact form (83.7, not 83.69999694824219).
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

Json Value(const ParamValue& v) {
  if (const auto* i = std::get_if<std::int32_t>(&v)) return Json(static_cast<std::int64_t>(*i));
  if (const auto* f = std::get_if<float>(&v)) return Json(*f);
  return Json(std::get<std::string>(v));
}
}  // namespace

std::string AnalyticsEvent::Now() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm utc{};
  gmtime_r(&tv.tv_sec, &utc);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(tv.tv_usec / 1000));
  return buf;
}

std::string JsonLinesSink::Line(const AnalyticsEvent& e) {
  Json j = Json::object();
  j["time"] = e.time;
  j["service"] = e.service;
  j["kind"] = e.kind;
  if (!e.status.empty()) j["status"] = e.status;
  j["name"] = e.name;
  Json params = Json::object();
  for (const auto& [key, value] : e.params) params[key] = Value(value);
  j["params"] = std::move(params);
  return j.dump();
}

JsonLinesSink::~JsonLinesSink() {
  if (file_) std::fclose(file_);
}

void JsonLinesSink::Write(const AnalyticsEvent& e) {
  // After one failed open, failed_ stops further attempts, so the warning appears once and later
  // events are dropped quietly.
  if (!file_ && !failed_) {
    std::string dir = path_.substr(0, path_.find_last_of('/'));
    // With no slash in the path, substr returns the whole path, so dir equals path_ and no
    // directory is made; a file directly under the root gives an empty dir.
    if (!dir.empty() && dir != path_) Storage::EnsureDirectory(dir);
    // Append mode keeps the events of earlier runs.
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
      failed_ = true;
      Log::Warning("analytics: cannot open " + path_ + "; its events are dropped");
    }
  }
  if (!file_) return;
  std::string line = Line(e);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), file_);
}

void JsonLinesSink::Flush() {
  if (file_) std::fflush(file_);
}

}  // namespace platform
