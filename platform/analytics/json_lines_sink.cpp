#include "platform/analytics/json_lines_sink.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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

long g_dropped = 0;
}  // namespace

long JsonLinesSink::dropped() { return g_dropped; }
void JsonLinesSink::ResetDropped() { g_dropped = 0; }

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
  if (fd_ >= 0) ::close(fd_);
}

bool JsonLinesSink::Open() {
  std::string dir = path_.substr(0, path_.find_last_of('/'));
  if (!dir.empty() && dir != path_) Storage::EnsureDirectory(dir);
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  struct stat st{};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    failed_ = true;
    Log::Warning("analytics: cannot open " + path_ + "; its events are dropped");
    return false;
  }
  size_ = static_cast<std::uint64_t>(st.st_size);
  return true;
}

void JsonLinesSink::Rotate() {
  ::close(fd_);
  fd_ = -1;
  Storage::Rename(path_, path_ + ".1");
  Open();
}

void JsonLinesSink::Write(const AnalyticsEvent& e) {
  if (fd_ < 0 && (failed_ || !Open())) return;
  std::string line = Line(e);
  line += '\n';
  if (size_ > 0 && size_ + line.size() > kMaxFileBytes) {
    Rotate();
    if (fd_ < 0) return;
  }
  if (Storage::AppendWhole(fd_, line) == Storage::Append::Written) {
    size_ += line.size();
    return;
  }
  if (g_dropped++ == 0)
    Log::Warning("analytics: the disk is nearly full; events are dropped to keep room for the save");
}

}  // namespace platform
