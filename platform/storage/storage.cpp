/*
 * Keeps the program's files on a POSIX system: it picks the data folder, reads with a size limit,
 * replaces files whole, appends all or nothing, and locks, lists and removes folders. The methods
 * share state_, which holds the application name, the folder, the write hook, the disk budget and
 * the reserve. Writes of file content go through WriteAll and WriteSome, so the budget can imitate
 * a full disk in each of them. Most failures come back as false, with a reason in the optional
 * error string.
 */
#include "platform/storage/storage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <climits>

namespace platform {

void Storage::SetApplicationName(std::string name) { state_->app = std::move(name); }
const std::string& Storage::applicationName() { return state_->app; }

void Storage::SetPersistentDataPath(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  state_->dir = std::move(dir);
  EnsureDirectory(state_->dir);
}

const std::string& Storage::persistentDataPath() {
  // The folder is worked out once, on first use, and then kept, so the application name has to be
  // set before that; a later name does not move it. With XDG_DATA_HOME unset and HOME=/home/u it
  // becomes /home/u/.local/share/ plus the name.
  if (state_->dir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base = (xdg && *xdg) ? xdg : std::string(home && *home ? home : ".") + "/.local/share";
    SetPersistentDataPath(base + "/" + state_->app);
  }
  return state_->dir;
}

// Creates each missing parent in turn: "/a/b" tries "/a/" and then "/a/b". The i > 0 test skips
// the leading slash, and EEXIST counts as success so that existing parents do not stop the walk.
bool Storage::EnsureDirectory(const std::string& dir) {
  if (dir.empty()) return false;
  std::string partial;
  for (std::size_t i = 0; i < dir.size(); ++i) {
    partial += dir[i];
    if ((dir[i] == '/' && i > 0) || i + 1 == dir.size()) {
      if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  return true;
}

bool Storage::Exists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

bool Failed(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// Reads errno, so it has to run before any cleanup call that could change it.
std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

void Stage(const Storage::State& s, Storage::WriteStage stage) {
  if (s.writeHook) s.writeHook(stage);
}

// A write as the disk budget allows it: cut short at the budget's end, then ENOSPC.
ssize_t WriteSome(Storage::State& s, int fd, const std::uint8_t* data, std::size_t n) {
  // A negative budget means no limit. With 4 left and 10 bytes to write, the first call writes 4
  // and the next one fails with ENOSPC, as a filling disk would.
  if (s.diskBudget >= 0) {
    if (s.diskBudget == 0) {
      errno = ENOSPC;
      return -1;
    }
    n = std::min<std::size_t>(n, static_cast<std::size_t>(s.diskBudget));
  }
  ssize_t w = ::write(fd, data, n);
  if (w > 0 && s.diskBudget >= 0) s.diskBudget -= w;
  return w;
}

// Continues after short writes and after a signal interrupts one. On failure errno still holds the
// cause, but part of the data may already be in the file.
bool WriteAll(Storage::State& s, int fd, const std::uint8_t* data, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    ssize_t w = WriteSome(s, fd, data + done, n - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

void Storage::SetWriteHook(WriteHook hook) { state_->writeHook = std::move(hook); }

void Storage::SetDiskBudget(long long bytes) { state_->diskBudget = bytes < 0 ? -1 : bytes; }

void Storage::SetReservedBytes(std::uint64_t bytes) { state_->reservedBytes = bytes; }

// Appends all of the bytes or leaves the file at its former length. The size taken before the
// write is the point to roll back to, so fd must be writing at the end of the file.
Storage::Append Storage::AppendWhole(int fd, std::string_view bytes) {
  struct statvfs fs{};
  // If the free space cannot be read, the check is skipped and the write itself decides. With a
  // reserve of 1000, 100 bytes and blocks of 4096, at least 5196 bytes must be free.
  if (::fstatvfs(fd, &fs) == 0) {
    std::uint64_t room = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
    if (state_->diskBudget >= 0) room = std::min<std::uint64_t>(room, static_cast<std::uint64_t>(state_->diskBudget));
    // A block more than the bytes: a new block is taken whole.
    if (room < state_->reservedBytes + bytes.size() + fs.f_frsize) return Append::NoRoom;
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0) return Append::Failed;
  if (WriteAll(*state_, fd, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) return Append::Written;
  // The truncation may overwrite errno, and the result below depends on the write's own error.
  const int why = errno;
  // Whatever part of it landed goes again: the file ends where it ended before.
  if (::ftruncate(fd, st.st_size) != 0) {}
  errno = why;
  return why == ENOSPC || why == EFBIG || why == EDQUOT ? Append::NoRoom : Append::Failed;
}

bool Storage::ReadAll(const std::string& path, std::vector<std::uint8_t>& out, std::size_t maxBytes,
                      std::string* error) {
  out.clear();
  // O_NONBLOCK keeps the open from hanging on a pipe that has no writer; the regular file check
  // then turns it away.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Failed(error, Reason("cannot open " + path));
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Failed(error, path + " is not a regular file");
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return Failed(error, path + " is larger than " + std::to_string(maxBytes) + " bytes");
  }
  // The size read is what decides, in case the file grows under us.
  out.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t got = 0;
  // The buffer is one byte larger than the reported size, so a file that has not grown ends with a
  // zero read and no resize. If it does grow, the buffer doubles up to maxBytes + 1, and that
  // extra byte is what reveals a file over the limit.
  while (got < out.size()) {
    ssize_t r = ::read(fd, out.data() + got, out.size() - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      ::close(fd);
      out.clear();
      return Failed(error, Reason("cannot read " + path));
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
    if (got > maxBytes) {
      ::close(fd);
      out.clear();
      return Failed(error, path + " is larger than " + std::to_string(maxBytes) + " bytes");
    }
    if (got == out.size()) out.resize(std::min(out.size() * 2, maxBytes + 1));
  }
  ::close(fd);
  out.resize(got);
  return true;
}

// Writes a temporary file in the same folder, flushes it, then renames it over path. Until the
// rename the old file is untouched, and each failure before that point removes the temporary.
bool Storage::WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
  // The file beside it and its folder are named in buffers of their own, so
  // a save written in play (the level's outcome, the phone sending the game
  // to the background) does not allocate; a longer path still works.
  constexpr const char* kTmp = ".tmp-XXXXXX";
  char tmpRoom[512];
  std::string tmpLong;
  char* tmp = tmpRoom;
  if (path.size() + std::strlen(kTmp) < sizeof tmpRoom) {
    std::snprintf(tmpRoom, sizeof tmpRoom, "%s%s", path.c_str(), kTmp);
  } else {
    tmpLong = path + kTmp;
    tmp = tmpLong.data();
  }
  int fd = ::mkstemp(tmp);
  if (fd < 0) return Failed(error, Reason("cannot create a file beside " + path));
  Stage(*state_, WriteStage::Opened);
  // Two writes let the hook run with the file partly written; 5 bytes go as 2 and then 3.
  const std::size_t half = bytes.size() / 2;
  bool ok = WriteAll(*state_, fd, bytes.data(), half);
  if (ok) Stage(*state_, WriteStage::HalfWritten);
  ok = ok && WriteAll(*state_, fd, bytes.data() + half, bytes.size() - half);
  if (!ok) {
    std::string why = Reason("cannot write " + std::string(tmp));
    ::close(fd);
    ::unlink(tmp);
    return Failed(error, why);
  }
  Stage(*state_, WriteStage::Written);
  // The data must reach the disk before the rename, or a crash could leave the final name on
  // incomplete contents. The close below stands left of the && so that it runs even when the flush
  // failed.
  ok = ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    std::string why = Reason("cannot flush " + std::string(tmp));
    ::unlink(tmp);
    return Failed(error, why);
  }
  Stage(*state_, WriteStage::Flushed);
  if (::rename(tmp, path.c_str()) != 0) {
    std::string why = Reason("cannot replace " + path);
    ::unlink(tmp);
    return Failed(error, why);
  }
  Stage(*state_, WriteStage::Renamed);
  // Make the rename itself durable.
  const std::size_t slash = path.find_last_of('/');
  // "save" gives 0 and keeps ".", "/save" gives 1 for the root, and "/a/save" gives 2 for "/a".
  // The name buffer can be reused here because the temporary name is gone after the rename.
  const std::size_t dirLength = slash == std::string::npos ? 0 : slash == 0 ? 1 : slash;
  std::string dirLong;
  const char* dir = ".";
  if (dirLength > 0 && dirLength < sizeof tmpRoom) {
    std::memcpy(tmpRoom, path.data(), dirLength);
    tmpRoom[dirLength] = '\0';
    dir = tmpRoom;
  } else if (dirLength > 0) {
    dirLong = path.substr(0, dirLength);
    dir = dirLong.c_str();
  }
  // Failure here is not reported, since the new file is already in place.
  int dfd = ::open(dir, O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool Storage::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
  struct stat st{};
  // A rename would replace a link or device with a plain file, so only a missing or regular path
  // takes the atomic way. Others are written in place, where a failure can leave partial contents.
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return WriteAtomic(path, bytes, error);
  int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return Failed(error, Reason("cannot open " + path));
  bool ok = WriteAll(*state_, fd, bytes.data(), bytes.size());
  std::string why = ok ? "" : Reason("cannot write " + path);
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = Reason("cannot write " + path);
  }
  return ok || Failed(error, why);
}

bool Storage::Rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool Storage::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool Storage::LockFolder(const std::string& dir, std::string* error) {
  if (!EnsureDirectory(dir)) return Failed(error, Reason("cannot make the folder " + dir));
  const std::string lockPath = dir + "/.lock";
  // Kept open for the life of the process: closing it would let the lock go.
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Failed(error, Reason("cannot open " + lockPath));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    std::string why = held ? dir + " is in use by another running copy" : Reason("cannot lock " + lockPath);
    ::close(fd);
    return Failed(error, why);
  }
  // Only safe to do under the lock: without it, this could delete a temporary that another copy is
  // still writing.
  RemoveStaleTemporaries(dir);
  return true;
}

int Storage::RemoveStaleTemporaries(const std::string& dir) {
  int removed = 0;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    // For "save.dat.tmp-a1B2c3" the marker is at 8 and the length is 8 + 5 + 6 = 19, so it
    // matches. A name that starts with the marker is kept.
    const std::size_t at = name.rfind(".tmp-");
    // mkstemp's six characters after the marker, nothing else.
    if (at == std::string::npos || at == 0 || name.size() != at + 5 + 6) continue;
    const std::string path = dir + "/" + name;
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

bool Storage::IsDirectory(const std::string& path) {
  struct stat st{};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Names are relative to dir, and a folder that cannot be opened yields none. Subfolders are
// visited after the handle is closed, so recursion does not pile up open folders.
std::vector<std::string> Storage::ListFiles(const std::string& dir, bool recursive) {
  std::vector<std::string> names, subs;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      struct stat st{};
      if (::stat((dir + "/" + name).c_str(), &st) != 0) continue;
      if (S_ISREG(st.st_mode)) names.push_back(std::move(name));
      else if (recursive && S_ISDIR(st.st_mode)) subs.push_back(std::move(name));
    }
    ::closedir(d);
  }
  for (const std::string& sub : subs)
    for (std::string& name : ListFiles(dir + "/" + sub, true)) names.push_back(sub + "/" + name);
  std::sort(names.begin(), names.end());
  return names;
}

bool Storage::CanWriteFile(const std::string& path) {
  if (path.empty() || path.back() == '/') return false;
  const std::size_t slash = path.find_last_of('/');
  // A name the system cannot hold fails at the write, long after the check.
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  // PATH_MAX includes the terminating zero and NAME_MAX does not, hence >= for one and > for the
  // other.
  if (path.size() >= PATH_MAX || path.size() - base > NAME_MAX) return false;
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0) return !S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK) == 0;
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  // Creating a file needs both write and search permission on its folder.
  return IsDirectory(dir) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string Storage::MakeTemporaryDirectory(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = (tmp && *tmp && IsDirectory(tmp)) ? tmp : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  std::string templ = base + "/" + prefix + "XXXXXX";
  // mkdtemp fills in the X characters in place, so it needs a writable, zero-terminated copy.
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) return "";
  return buf.data();
}

bool Storage::RemoveTree(const std::string& dir) {
  struct stat st{};
  if (dir.empty() || ::lstat(dir.c_str(), &st) != 0) return false;
  // lstat does not follow links, so a link is removed itself and its target's contents stay.
  if (!S_ISDIR(st.st_mode)) return ::unlink(dir.c_str()) == 0;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      // A failed child needs no check here: it leaves the folder non-empty, and the rmdir below
      // then fails.
      RemoveTree(dir + "/" + name);
    }
    ::closedir(d);
  }
  return ::rmdir(dir.c_str()) == 0;
}

std::string Storage::ExecutableDirectory() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  // readlink adds no terminating zero, so the length comes from n.
  std::string path(buf, static_cast<std::size_t>(n));
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace platform
