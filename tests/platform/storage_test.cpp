// The data folder's files: atomic writes that two processes can make at once,
// and reads that take only bounded regular files.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "fixture/fresh_engine_test.h"
#include "platform/storage/storage.h"

using namespace platform;

namespace {

class StorageTest : public fixture::FreshEngineTest {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir() + "storage_test_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir_);
    Storage::EnsureDirectory(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    return names;
  }
  std::string dir_;
};

// One writer per folder: a second process cannot take the folder while the
// first holds it, and gets it once the first has ended (even killed).
TEST_F(StorageTest, OneProcessAtATimeHoldsAFolder) {
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    char c = Storage::LockFolder(dir_) ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    (void)!::read(done[0], &c, 1);  // held until the test lets go
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  const pid_t second = ::fork();
  ASSERT_GE(second, 0);
  if (second == 0) {
    std::string why;
    const bool got = Storage::LockFolder(dir_, &why);
    ::_exit(!got && why.find("in use by another running copy") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(second, &status, 0), second);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a second process took a held folder";
  ::kill(holder, SIGKILL);
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  const pid_t third = ::fork();
  ASSERT_GE(third, 0);
  if (third == 0) ::_exit(Storage::LockFolder(dir_) ? 0 : 1);
  ASSERT_EQ(::waitpid(third, &status, 0), third);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a killed holder kept the folder";
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

// A write killed before its rename leaves its temporary file; the next
// process to take the folder removes those and nothing else.
TEST_F(StorageTest, TakingAFolderRemovesStaleTemporaries) {
  auto touch = [&](const std::string& name) {
    ASSERT_TRUE(Storage::WriteAtomic(dir_ + "/" + name, {1, 2, 3}));
  };
  touch("save.data");
  touch("save.data.tmp-Ab12Cd");
  touch("settings.json.tmp-zzzzzz");
  touch("notes.tmp-kept");  // not one of ours: not six characters
  touch("save.data.bad");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(Storage::LockFolder(dir_) ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::vector<std::string> files = Files();
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{".lock", "notes.tmp-kept", "save.data", "save.data.bad"}));
}

// Two copies of the game saving into one folder: every write lands, and a
// reader in between only ever sees one writer's file, whole.
TEST_F(StorageTest, TwoWritersAtOnceNeverLoseOrMixASave) {
  const std::string path = dir_ + "/save.data";
  const std::vector<std::uint8_t> a(3000, 'a'), b(5000, 'b');
  ASSERT_TRUE(Storage::WriteAtomic(path, a));
  std::atomic<int> failures{0}, torn{0};
  std::atomic<bool> writing{true};
  auto writer = [&](const std::vector<std::uint8_t>& bytes) {
    for (int i = 0; i < 150; ++i)
      if (!Storage::WriteAtomic(path, bytes)) ++failures;
  };
  std::thread reader([&] {
    std::vector<std::uint8_t> seen;
    while (writing) {
      if (!Storage::ReadAll(path, seen)) continue;
      if (seen != a && seen != b) ++torn;
    }
  });
  std::thread w1(writer, std::cref(a)), w2(writer, std::cref(b));
  w1.join();
  w2.join();
  writing = false;
  reader.join();
  EXPECT_EQ(failures, 0) << "saves lost to the other writer";
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(Files(), std::vector<std::string>{"save.data"}) << "no temporary file left behind";
}

TEST_F(StorageTest, AtomicWriteSaysWhyItCannot) {
  std::string error;
  EXPECT_FALSE(Storage::WriteAtomic(dir_ + "/no/such/dir/file", {1}, &error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  if (::geteuid() != 0) {  // root writes anywhere
    ASSERT_EQ(::chmod(dir_.c_str(), 0500), 0);
    error.clear();
    EXPECT_FALSE(Storage::WriteAtomic(dir_ + "/save.data", {1}, &error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    ::chmod(dir_.c_str(), 0700);
  }
}

// Devices, pipes and folders pass a plain existence check; none is read, and
// a regular file is read only up to its limit.
TEST_F(StorageTest, ReadsOnlyRegularFilesUpToALimit) {
  const std::string fifo = dir_ + "/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = dir_ + "/big";
  ASSERT_TRUE(Storage::WriteAtomic(big, std::vector<std::uint8_t>(5000, 'x')));
  struct Case {
    std::string path;
    std::size_t limit;
    const char* says;
  };
  const Case refused[] = {
      {"/dev/zero", 1 << 20, "not a regular file"},
      {fifo, 1 << 20, "not a regular file"},
      {dir_, 1 << 20, "not a regular file"},
      {big, 4999, "larger than 4999 bytes"},
      {dir_ + "/missing", 1 << 20, "No such file"},
  };
  for (const Case& c : refused) {
    std::vector<std::uint8_t> out{1};
    std::string error;
    EXPECT_FALSE(Storage::ReadAll(c.path, out, c.limit, &error)) << c.path;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
    EXPECT_TRUE(out.empty()) << c.path;
  }
  std::vector<std::uint8_t> out;
  EXPECT_TRUE(Storage::ReadAll(big, out, 5000));
  EXPECT_EQ(out.size(), 5000u);
}

}  // namespace
