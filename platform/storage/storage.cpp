#include "platform/storage/storage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/log/log.h"

namespace platform {

namespace {
std::string g_app = "swarmfall";
std::string g_dir;
}  // namespace

void Storage::SetApplicationName(std::string name) { g_app = std::move(name); }

void Storage::SetPersistentDataPath(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  g_dir = std::move(dir);
  EnsureDirectory(g_dir);
}

const std::string& Storage::persistentDataPath() {
  if (g_dir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base = (xdg && *xdg) ? xdg : std::string(home && *home ? home : ".") + "/.local/share";
    SetPersistentDataPath(base + "/" + g_app);
  }
  return g_dir;
}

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

bool Storage::ReadAll(const std::string& path, std::vector<std::uint8_t>& out) {
  out.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::uint8_t buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool Storage::WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) {
    Log::Error("storage: cannot create " + tmp);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(tmp.c_str());
      Log::Error("storage: cannot write " + tmp);
      return false;
    }
    done += static_cast<std::size_t>(w);
  }
  bool ok = ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    Log::Error("storage: cannot replace " + path);
    return false;
  }
  // Make the rename itself durable.
  std::string dir = path.substr(0, path.find_last_of('/'));
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool Storage::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool Storage::IsDirectory(const std::string& path) {
  struct stat st{};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Storage::CanWriteFile(const std::string& path) {
  if (path.empty() || path.back() == '/') return false;
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0) return !S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK) == 0;
  std::size_t slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  return IsDirectory(dir) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string Storage::MakeTemporaryDirectory(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = (tmp && *tmp && IsDirectory(tmp)) ? tmp : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  std::string templ = base + "/" + prefix + "XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) return "";
  return buf.data();
}

bool Storage::RemoveTree(const std::string& dir) {
  struct stat st{};
  if (dir.empty() || ::lstat(dir.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) return ::unlink(dir.c_str()) == 0;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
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
  std::string path(buf, static_cast<std::size_t>(n));
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace platform
