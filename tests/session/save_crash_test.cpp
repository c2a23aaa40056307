// The game killed at each moment of a save write: the file on disk is always
// the old save or the new one, whole. The game runs in a child process that
// is killed from inside the storage's write; the test reads what is left.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixture/session_fixture.h"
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

}  // namespace
}  // namespace session_test
