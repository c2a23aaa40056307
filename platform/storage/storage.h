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

  static bool IsDirectory(const std::string& path);
  // Whether a file could be created or replaced at `path` (its folder exists
  // and is writable, and `path` is not a folder or a read-only file).
  static bool CanWriteFile(const std::string& path);
  // A new, empty, private folder under the system's temporary folder
  // ($TMPDIR or /tmp) named <prefix>XXXXXX; empty when none can be made.
  static std::string MakeTemporaryDirectory(const std::string& prefix);
  // Deletes a folder and everything in it (symbolic links are removed, not followed).
  static bool RemoveTree(const std::string& dir);
  // The folder holding the running program; empty when the system does not say.
  static std::string ExecutableDirectory();
};

}  // namespace platform
