#pragma once
// The application's private data directory and safe file access inside it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Storage {
 public:
  // The moments of an atomic write, in order; a fault hook sees each one.
  enum class WriteStage {
    Opened,       ///< the temporary file exists, empty
    HalfWritten,  ///< half of the bytes are in the temporary file
    Written,      ///< all bytes written, not yet flushed to disk
    Flushed,      ///< flushed and closed, not yet renamed over the old file
    Renamed,      ///< the new file is in place
  };
  using WriteHook = std::function<void(WriteStage)>;

  // The directory is $XDG_DATA_HOME/<app> (or ~/.local/share/<app>) unless set.
  static void SetPersistentDataPath(std::string dir);
  static const std::string& persistentDataPath();
  static void SetApplicationName(std::string name);
  static const std::string& applicationName();  ///< also the first word of the program's error lines

  static bool Exists(const std::string& path);  ///< a regular file
  // Reads a regular file of at most `maxBytes`; false (with `error`) otherwise.
  static bool ReadAll(const std::string& path, std::vector<std::uint8_t>& out, std::size_t maxBytes = 64u << 20,
                      std::string* error = nullptr);
  // Writes to a temporary file of its own beside `path` (a unique name, so two
  // processes saving at once never write into each other's file), flushes it
  // to disk and renames it over the old one: a crash at any moment leaves the
  // old file or the new one, whole. False (with `error`) when it cannot.
  static bool WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
  // Writes a file the user named (a report, a picture) whole: a new or
  // regular file atomically (a failure leaves the old file or none, never an
  // empty or cut one); a device, a pipe or a link straight through.
  static bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
  // Appends `bytes` to the open file `fd` (opened for appending) whole or not
  // at all: a write cut short (the disk filled) is taken back, so the file
  // never ends in a torn line. Refused (NoRoom) when the write would leave
  // less than the reserved room on the file's disk.
  enum class Append { Written, NoRoom, Failed };
  static Append AppendWhole(int fd, std::string_view bytes);
  // Room on the disk that appends leave free for the atomic writes that
  // matter more (a few whole files and their temporaries). Default 0.
  static void SetReservedBytes(std::uint64_t bytes);
  static bool Rename(const std::string& from, const std::string& to);  ///< replaces `to`
  static bool Remove(const std::string& path);
  static bool EnsureDirectory(const std::string& dir);

  // Makes this process the one writer of `dir`: an advisory lock on
  // `dir`/.lock, held until the process ends (a crash lets it go too). Once
  // held, the temporary files an earlier, killed writer left there
  // (<name>.tmp-XXXXXX) are stale and removed. False (with `error`) when
  // another process holds the folder or the lock cannot be taken.
  static bool LockFolder(const std::string& dir, std::string* error = nullptr);
  // Removes the stale temporary files of atomic writes in `dir`; how many.
  static int RemoveStaleTemporaries(const std::string& dir);

  static bool IsDirectory(const std::string& path);
  // The names of the regular files in a folder, sorted; none when it cannot be
  // read. `recursive`: those in its subfolders too, as "sub/name".
  static std::vector<std::string> ListFiles(const std::string& dir, bool recursive = false);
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

  // Tests kill or fail a write at a chosen moment. Empty: none.
  static void SetWriteHook(WriteHook hook);
  // Tests fill the disk: every write through Storage after `bytes` more
  // bytes fails as on a full disk (the write that crosses the line is cut
  // short there), and the free room appends see is at most what is left.
  // Negative: no limit (the default).
  static void SetDiskBudget(long long bytes);

  // Storage's part of the engine context (platform/engine/engine_context.h).
  struct State {
    std::string app = "swarmfall";
    std::string dir;  ///< empty: the user's data folder, chosen on first use
    WriteHook writeHook;
    long long diskBudget = -1;  ///< bytes writes may still add; < 0: no limit
    std::uint64_t reservedBytes = 0;
  };

 private:
  static State* const state_;
};

}  // namespace platform
