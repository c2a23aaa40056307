// The whole application headless: boot, scene 1, the menu's start, a run
// steered by the stick, the clock, and the win at finishAt + 2 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "fixture/fresh_contexts.h"
#include "app/game_app.h"
#include "encounters/spawn_manager.h"
#include "platform/ui/alert_dialog.h"
#include "platform/input/input.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "session/save_data.h"
#include "shell/sa.h"
#include "shell/shell_state.h"

using namespace platform;
using namespace swarmfall;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class HeadlessGameTest : public fixture::FreshContextsTest {
 protected:
  void SetUp() override {
    dataDir = (std::filesystem::temp_directory_path() / ("swarmfall_headless_" + std::to_string(::getpid()))).string();
    GameApp::Options o;
    o.contentDir = SWARMFALL_CONTENT_DIR;
    o.dataDir = dataDir;
    app = std::make_unique<GameApp>(o);
    app->Boot();
    // The first start asks for the privacy policy: accepted as a player would.
    app->world().Find("AlertDialog")->GetComponent<AlertDialog>()->Choose(0);
  }
  void TearDown() override {
    app.reset();
    std::filesystem::remove_all(dataDir);
  }
  void Frames(int n, Vector2 stick = {}, bool finger = false) {
    for (int i = 0; i < n; ++i) {
      Input::NewFrame();
      Input::SetJoystick(stick);
      Input::SetPointer(finger, Vector2{360, 300});
      app->Frame(kFrame);
    }
  }
  std::unique_ptr<GameApp> app;
  std::string dataDir;
};

TEST_F(HeadlessGameTest, StartsFromTheMenuMovesWithTheStickAndWinsAtTheFinish) {
  // Boot hands over to the game scene, whose start-up takes one step per frame.
  for (int i = 0; i < 600 && !(GameManager::instance && SpawnManager::scr); ++i) Frames(1);
  ASSERT_EQ(SceneManager::activeSceneIndex(), 1);
  ASSERT_NE(GameManager::instance, nullptr);
  Frames(5);
  GameManager& gm = *GameManager::instance;
  Player& player = *Player::scr;
  EXPECT_FALSE(gm.isGameStarted);
  EXPECT_FLOAT_EQ(gm.gameTime, 0.0f);

  // The menu's start control.
  SA::StartGame(true);
  EXPECT_TRUE(gm.isGameStarted);
  EXPECT_TRUE(SA::IsGame());

  // A finger held with the stick pushed right, then up.
  const Vector3 start = player.tr->position();
  Frames(60, {1, 0}, true);
  const Vector3 mid = player.tr->position();
  EXPECT_GT(mid.x - start.x, 0.6f * player.moveSpeed * 0.8f);
  EXPECT_NEAR(mid.z, start.z, 0.5f);
  Frames(60, {0, 1}, true);
  EXPECT_GT(player.tr->position().z - mid.z, 0.6f * player.moveSpeed);
  Frames(10);
  EXPECT_FALSE(player.canMove);
  EXPECT_NEAR(gm.gameTime, 130 * kFrame, 0.05f);

  // The last seconds of the level: won at finishAt + 2, ended 2 s later.
  const int finishAt = SpawnManager::scr->finishAt;
  for (auto& boss : SpawnManager::scr->bossTypes) boss.spawned = true;  // the level's bosses are behind us
  gm.gameTime = static_cast<float>(finishAt) - 1.0f;
  float wonAt = -1.0f;
  for (int i = 0; i < 600 && SA::IsGame(); ++i) {
    Frames(1);
    if (wonAt < 0.0f && gm.IsInvoking("WinInvoke")) wonAt = gm.gameTime;
  }
  ASSERT_FALSE(player.isDead);
  EXPECT_GE(wonAt, finishAt + 2.0f);
  EXPECT_LT(wonAt, finishAt + 2.0f + 2 * kFrame);
  EXPECT_FALSE(SA::IsGame());
  EXPECT_FALSE(gm.isGameStarted);
  EXPECT_EQ(SA::SaveData().level, 1);        // the next level is saved
  EXPECT_EQ(SA::SaveData().playerLevel, 0);  // with a cleared run
}

}  // namespace
