#pragma once
// The application's private data directory and safe file access inside it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Storage {
 public:
  // The directory is $XDG_DATA_HOME/<app> (or ~/.local/share/<app>) unless set.
  static void SetPersistentDataPath(std::string dir);
  static const std::string& persistentDataPath();
  static void SetApplicationName(std::string name);

  static bool Exists(const std::string& path);
  static bool ReadAll(const std::string& path, std::vector<std::uint8_t>& out);
  // Writes to a temporary file beside `path`, flushes it to disk and renames it
  // over the old one, so a crash mid-write never leaves a half-written file.
  static bool WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes);
  static bool Remove(const std::string& path);
  static bool EnsureDirectory(const std::string& dir);
};

}  // namespace platform
