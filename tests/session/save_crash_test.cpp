// The game killed at each moment of a save write: the file on disk is always
// the old save or the new one, whole. The game runs in a child process that
// is killed from inside the storage's write; the test reads what is left.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fixture/session_fixture.h"
#include "platform/log/log.h"
#include "platform/storage/storage.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "session/save_data.h"
#include "session/save_file.h"
#include "shell/sa.h"

using namespace platform;
using namespace swarmfall;

namespace session_test {
namespace {

class SaveCrashTest : public SessionFixture {};

TEST_F(SaveCrashTest, KilledDuringASaveLeavesTheOldOrTheNewFileWhole) {
  using Stage = Storage::WriteStage;
  struct Case {
    Stage killAt;
    bool newFile;  ///< the write is done once the new file is in place
  };
  const Case cases[] = {{Stage::Opened, false},  {Stage::HalfWritten, false}, {Stage::Written, false},
                        {Stage::Flushed, false}, {Stage::Renamed, true}};
  const std::string path = SA::Hide::savePath();
  for (const Case& c : cases) {
    SaveData old;
    old.level = 2;
    old.playerLevel = 3;
    old.gameTime = 50.0f;
    Storage::EnsureDirectory(Storage::persistentDataPath());
    ASSERT_TRUE(SaveFile::Write(path, old));
    SA::SaveData() = old;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The game: a run in progress, then the player switches away and the run is written.
      BuildAndStart();
      StepSeconds(1.0f);
      Player::scr->level = 9;
      Storage::SetWriteHook([&](Stage s) {
        if (s == c.killAt) ::raise(SIGKILL);
      });
      GameManager::instance->OnApplicationPause(true);
      ::_exit(0);  // the hook never fired
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "stage " << static_cast<int>(c.killAt);
    SaveData onDisk;
    std::string error;
    ASSERT_TRUE(SaveFile::Read(path, onDisk, &error)) << "stage " << static_cast<int>(c.killAt) << ": " << error;
    EXPECT_EQ(onDisk.level, 2);
    EXPECT_EQ(onDisk.playerLevel, c.newFile ? 9 : 3) << "stage " << static_cast<int>(c.killAt);
    EXPECT_EQ(onDisk.gameTime > 50.0f, c.newFile) << "stage " << static_cast<int>(c.killAt);
  }
}

// A win writes the cleared run and the raised level; a later write may follow.
// The process is killed at each write of a win, just before and just after
// its file is in place: once any of the win's writes is on disk, the next
// start plays the next level with a fresh run.
TEST_F(SaveCrashTest, KilledAtEachWriteOfAWinKeepsTheWin) {
  using Stage = Storage::WriteStage;
  const std::string path = SA::Hide::savePath();
  // A win played to its panel, killed at the `write`th write's `stage` (none: never killed).
  auto winKilledAt = [&](int write, Stage stage) -> int {
    SaveData old;
    old.level = 2;
    old.playerLevel = 3;
    old.gameTime = 50.0f;
    Storage::EnsureDirectory(Storage::persistentDataPath());
    if (!SaveFile::Write(path, old)) return -1;
    SA::SaveData() = old;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
      BuildAndStart();
      StepSeconds(1.0f);
      int renamed = 0;
      Storage::SetWriteHook([&](Stage s) {
        if (s == Stage::Renamed) ++renamed;
        if (renamed + (s == Stage::Renamed ? 0 : 1) == write && s == stage) ::raise(SIGKILL);
      });
      GameManager::instance->Win();
      StepSeconds(3.0f);  // past the win panel
      ::_exit(renamed > 0 && renamed < 100 ? 100 + renamed : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
  };
  const int unkilled = winKilledAt(0, Stage::Renamed);
  ASSERT_GT(unkilled, 100) << "the win wrote nothing";
  const int writes = unkilled - 100;
  for (int write = 1; write <= writes; ++write) {
    for (Stage stage : {Stage::Flushed, Stage::Renamed}) {
      ASSERT_EQ(winKilledAt(write, stage), -SIGKILL) << "write " << write;
      SaveData onDisk;
      std::string error;
      ASSERT_TRUE(SaveFile::Read(path, onDisk, &error)) << error;
      const bool winOnDisk = write > 1 || stage == Stage::Renamed;
      const std::string at = "write " + std::to_string(write) + (stage == Stage::Renamed ? " after" : " before") + " its rename";
      EXPECT_EQ(onDisk.level, winOnDisk ? 3 : 2) << at;
      EXPECT_EQ(onDisk.playerLevel, winOnDisk ? 0 : 3) << at;
      EXPECT_EQ(onDisk.gameTime, winOnDisk ? 0.0f : 50.0f) << at;
    }
  }
}

// A disk that takes no byte more: the run is not said to be saved, the
// failure is counted, and the file on disk is the last good one.
TEST_F(SaveCrashTest, AFailedWriteIsNeverCalledSaved) {
  Storage::EnsureDirectory(Storage::persistentDataPath());
  BuildAndStart();
  StepSeconds(1.0f);
  GameManager::instance->OnApplicationPause(true);
  SaveData before;
  ASSERT_TRUE(SaveFile::Read(SA::Hide::savePath(), before));
  std::vector<std::string> lines;
  Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  const int errors = SA::saveErrors;
  Storage::SetDiskBudget(0);
  StepSeconds(1.0f);
  GameManager::instance->OnApplicationPause(true);
  Storage::SetDiskBudget(-1);
  Log::SetSink({});
  EXPECT_EQ(SA::saveErrors, errors + 1);
  int saved = 0, failed = 0;
  for (const std::string& line : lines) {
    saved += line == "Data Saved";
    failed += line.find("Progress could not be saved") != std::string::npos;
  }
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(failed, 1);
  SaveData after;
  ASSERT_TRUE(SaveFile::Read(SA::Hide::savePath(), after));
  EXPECT_EQ(after.gameTime, before.gameTime) << "the last good save stays";
}

}  // namespace
}  // namespace session_test
