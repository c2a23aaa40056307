/*
 * Writes events as lines of JSON text to a file and limits its size. Write opens the file on first
 * use, builds the line in a reused buffer, rotates a full file and then appends; size_ is kept up
 * along the way, so the file is measured only when opened. The count of dropped lines is shared by
 * the sinks, while each remembers its own failed open.
 */
#include "platform/analytics/json_lines_sink.h"

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/time.h>

#include "platform/analytics/json_text.h"
#include "platform/log/log.h"
#include "platform/storage/storage.h"

namespace platform {

long JsonLinesSink::dropped() { return state_->dropped; }
void JsonLinesSink::ResetDropped() { state_->dropped = 0; }

void AnalyticsEvent::Now(std::string& into) {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm utc{};
  gmtime_r(&tv.tv_sec, &utc);
  char buf[96];
  // At most 84 characters, for seven 32-bit ints and seven separators, so the returned count stays
  // within buf. Microseconds are cut, not rounded: 345678 gives 345.
  const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(tv.tv_usec / 1000));
  into.assign(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

void JsonLinesSink::AppendLine(const AnalyticsEvent& e, std::string& out) {
  const auto field = [&out](const char* key, std::string_view value) {
    out += key;
    JsonText::AppendString(out, value);
  };
  field("{\"time\":", e.time);
  field(",\"service\":", e.service);
  field(",\"kind\":", e.kind);
  if (!e.status.empty()) field(",\"status\":", e.status);
  field(",\"name\":", e.name);
  out += ",\"params\":{";
  bool first = true;
  for (const ParamTable::Entry entry : e.params) {
    if (!first) out += ',';
    first = false;
    JsonText::AppendString(out, entry.key);
    out += ':';
    if (const auto* i = std::get_if<std::int32_t>(&entry.value)) JsonText::AppendInt(out, *i);
    else if (const auto* f = std::get_if<float>(&entry.value)) JsonText::AppendFloat(out, *f);
    else JsonText::AppendString(out, std::get<std::string_view>(entry.value));
  }
  out += "}}";
}

std::string JsonLinesSink::Line(const AnalyticsEvent& e) {
  std::string line;
  AppendLine(e, line);
  return line;
}

JsonLinesSink::~JsonLinesSink() {
  if (fd_ >= 0) ::close(fd_);
}

bool JsonLinesSink::Open() {
  std::string dir = path_.substr(0, path_.find_last_of('/'));
  // A path without a slash comes back whole from substr, so dir equals path_ and no directory is
  // made.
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
  // Bytes left by an earlier run count towards the limit.
  size_ = static_cast<std::uint64_t>(st.st_size);
  return true;
}

void JsonLinesSink::Rotate() {
  ::close(fd_);
  fd_ = -1;
  // Renamed before Open, which would otherwise open the full file again.
  Storage::Rename(path_, path_ + ".1");
  Open();
}

void JsonLinesSink::Write(const AnalyticsEvent& e) {
  if (fd_ < 0 && (failed_ || !Open())) return;
  line_.clear();
  AppendLine(e, line_);
  line_ += '\n';
  // With 1048500 bytes in the file, a line of 100 would pass 1048576 and goes to a new file. An
  // empty file is not rotated, as that would push out the older .1 for nothing.
  if (size_ > 0 && size_ + line_.size() > kMaxFileBytes) {
    Rotate();
    if (fd_ < 0) return;
  }
  if (Storage::AppendWhole(fd_, line_) == Storage::Append::Written) {
    size_ += line_.size();
    return;
  }
  if (state_->dropped++ == 0)
    Log::Warning("analytics: the disk is nearly full; events are dropped to keep room for the save");
}

}  // namespace platform
