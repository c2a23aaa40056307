// The first full level (after the two tutorials) played headless with an
// idle player: the horde arrives on its timetable, closes in, strikes, and
// the player falls. (On the gentle tutorials, the weapons an idle player
// picks up from the offers are enough to see it through.)
#include <gtest/gtest.h>

#include "progression/upgrades.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/game_app.h"
#include "encounters/enemy.h"
#include "encounters/spawn_manager.h"
#include "platform/ui/alert_dialog.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "session/save_data.h"
#include "fixture/fresh_contexts.h"
#include "shell/sa.h"
#include "shell/shell_state.h"

using namespace platform;
using namespace swarmfall;

namespace {

class LevelRun : public fixture::FreshContextsTest {};

TEST_F(LevelRun, AnIdlePlayerIsOverrunAndTheCountsAddUp) {
  const std::string dataDir =
      (std::filesystem::temp_directory_path() / ("swarmfall_horde_" + std::to_string(::getpid()))).string();
  Log::SetMinimum(LogLevel::Warning);
  {
    GameApp::Options o;
    o.contentDir = SWARMFALL_CONTENT_DIR;
    o.dataDir = dataDir;
    o.startLevel = 2;
    GameApp app(o);
    app.Boot();
    // The first start asks for the privacy policy: accepted as a player would.
    app.world().Find("AlertDialog")->GetComponent<AlertDialog>()->Choose(0);
    auto frame = [&app] {
      Input::NewFrame();
      app.Frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 600 && !(GameManager::instance && SpawnManager::scr); ++i) frame();
    ASSERT_NE(SpawnManager::scr, nullptr);
    for (int i = 0; i < 10; ++i) frame();
    GameManager& gm = *GameManager::instance;
    SpawnManager& director = *SpawnManager::scr;
    Player& player = *Player::scr;
    EXPECT_EQ(gm.activeXPList.size(), 8u) << "starter gems of a fresh run (curve at 0 is 5, plus three)";
    EXPECT_EQ(director.spawnedCount(), 0) << "nothing spawns before the start";

    SA::StartGame(true);
    int maxAlive = 0, firstHitFrame = -1, frames = 0;
    const int health = player.health;
    while (!player.isDead && frames < 60 * 300) {
      // Idle, but it takes the first offer when a level-up asks.
      if (Upgrades::scr && Upgrades::scr->isOpen()) Upgrades::scr->Selected(0);
      frame();
      ++frames;
      maxAlive = std::max(maxAlive, static_cast<int>(gm.aliveEnemies.size()));
      if (firstHitFrame < 0 && player.health < health) firstHitFrame = frames;
    }
    std::printf("level 3 idle: died=%d at %.1f s, first hit at %.1f s, spawned=%d alive=%zu max alive=%d kills=%d\n",
                player.isDead ? 1 : 0, gm.gameTime, firstHitFrame / 60.0f, director.spawnedCount(),
                gm.aliveEnemies.size(), maxAlive, gm.killCount);
    EXPECT_TRUE(player.isDead) << "an idle player does not survive the first minutes";
    EXPECT_GT(firstHitFrame, 60) << "enemies spawn at a distance and must walk in first";
    EXPECT_GT(director.spawnedCount(), 5);
    // The start kunai kills some on the way; every spawned enemy is either
    // counted dead or alive, and the pools agree with the session's list.
    EXPECT_GT(gm.killCount, 0);
    EXPECT_EQ(gm.killCount + gm.killedByBoss + static_cast<int>(gm.aliveEnemies.size()), director.spawnedCount());
    EXPECT_EQ(director.livingEnemies(), static_cast<int>(gm.aliveEnemies.size()));

    // After the death the world stands: no more spawns, no clock.
    const int spawned = director.spawnedCount();
    const float t = gm.gameTime;
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(director.spawnedCount(), spawned);
    EXPECT_FLOAT_EQ(gm.gameTime, t);
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace
