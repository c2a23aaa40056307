// The session controller's flow: ready -> running -> paused -> revive offered
// -> lost, the countdown's end, the win at finishAt + 2 s, the clock, the
// staged mass operations and the run in the save record.
#include <gtest/gtest.h>

#include "encounters/experience.h"
#include "encounters/spawn_manager.h"
#include "fixture/session_fixture.h"
#include "platform/camera/virtual_camera.h"
#include "platform/input/input.h"
#include "platform/navigation/nav_agent.h"
#include "platform/scene/game_object.h"
#include "session/game_manager.h"
#include "session/joystick.h"
#include "session/pause_menu.h"
#include "session/player.h"
#include "session/save_data.h"
#include "session/save_file.h"
#include "session/session_probe.h"
#include "session/ui_manager.h"
#include "shell/sa.h"

using namespace platform;
using namespace swarmfall;

namespace session_test {

// Shortcuts into the scene the fixture builds. gm() and player() dereference the scene's pointers
// unchecked, so a test calls Build() or BuildAndStart() before using them.
class GameManagerTest : public SessionFixture {
 protected:
  GameManager& gm() { return *scene.gameManager; }
  Player& player() { return *scene.player; }
  bool JoystickShown() { return gm().joystick->gameObject()->activeSelf(); }
  bool RevivePanelShown() { return scene.ui->revivePanel->activeSelf(); }
};

TEST_F(GameManagerTest, ReadyBeforeTheStartControlNothingRunsAndTheClockStands) {
  // The record is filled before Build() because building the scene reads it. 42.5 can't be
  // mistaken for a clock that started at zero.
  SA::SaveData().gameTime = 42.5f;
  Build();
  EXPECT_FALSE(gm().isGameStarted);
  EXPECT_FALSE(gm().UpdateCheck(false));
  // The argument asks on behalf of flying things, which may go on where the rest stands. Before
  // the start both forms must refuse.
  EXPECT_FALSE(gm().UpdateCheck(true));
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(gm().gameTime, 42.5f);
}

TEST_F(GameManagerTest, FlowRunningPausedReviveOfferedRevivedThenSecondDeathLoses) {
  BuildAndStart();
  // Running: the clock advances.
  EXPECT_TRUE(gm().UpdateCheck(false));
  const float t0 = gm().gameTime;
  // The tolerance of 0.02 s is a little over one frame of 1/60 s, so a step more or less at the
  // edges does not fail the test.
  StepSeconds(0.5f);
  EXPECT_NEAR(gm().gameTime - t0, 0.5f, 0.02f);

  // Paused: every check fails, the joystick hides, the agent stops, the clock stands.
  gm().Pause(true);
  EXPECT_FALSE(gm().UpdateCheck(false));
  EXPECT_FALSE(gm().UpdateCheck(true));
  EXPECT_FALSE(JoystickShown());
  EXPECT_FALSE(player().agent->enabled());
  const float paused = gm().gameTime;
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(gm().gameTime, paused);
  gm().Pause(false);
  EXPECT_TRUE(gm().UpdateCheck(false));
  EXPECT_TRUE(JoystickShown());
  EXPECT_TRUE(player().agent->enabled());

  // First death: the revive is offered, flying things go on, the rest stands.
  player().GetDamage(10000);
  EXPECT_TRUE(player().isDead);
  EXPECT_TRUE(gm().isGameStarted);
  // The flag is set as soon as the offer is made, before any reward arrives, so it does not tell
  // whether the player really came back.
  EXPECT_TRUE(gm().revived);
  EXPECT_FALSE(gm().UpdateCheck(false));
  EXPECT_TRUE(gm().UpdateCheck(true));
  EXPECT_TRUE(RevivePanelShown());
  EXPECT_TRUE(scene.ui->reviveCountdownRunning());
  EXPECT_FALSE(JoystickShown());
  EXPECT_FALSE(player().fillBars->activeSelf());
  const float dead = gm().gameTime;
  // Two seconds stay well inside the ten-second countdown, so the offer is still open when
  // Revive() is called below.
  StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(gm().gameTime, dead);

  // The watch-ad control arms the reward once however often it is used; the reward revives.
  gm().Revive();
  gm().Revive();
  ASSERT_TRUE(GameManagerProbe::HasReward(gm()));
  // The probe fires the stored reward by hand, standing in for the end of an ad.
  GameManagerProbe::Reward(gm());
  EXPECT_FALSE(player().isDead);
  EXPECT_EQ(player().health, player().baseHealth / 2);
  EXPECT_FALSE(RevivePanelShown());
  EXPECT_FALSE(scene.ui->reviveCountdownRunning());
  EXPECT_TRUE(JoystickShown());
  EXPECT_TRUE(gm().UpdateCheck(false));

  // Second death: no second offer, the run ends and is cleared in the record.
  player().level = 3;
  player().GetDamage(10000);
  EXPECT_FALSE(gm().isGameStarted);
  EXPECT_FALSE(RevivePanelShown());
  EXPECT_FALSE(gm().UpdateCheck(true));
  const SaveData& data = SA::SaveData();
  EXPECT_EQ(data.playerLevel, 0);
  // A cleared run holds full health, not 0, next to level 0 and an empty weapon list.
  EXPECT_EQ(data.playerHealth, 100);
  EXPECT_FLOAT_EQ(data.gameTime, 0.0f);
  EXPECT_TRUE(data.weaponDatas.empty());
}

TEST_F(GameManagerTest, CountdownRunningOutLosesAtOnce) {
  BuildAndStart();
  player().GetDamage(10000);
  ASSERT_TRUE(scene.ui->reviveCountdownRunning());
  // 9.9 s and then 0.2 s more bracket the ten-second countdown, with a tenth of a second on each
  // side to absorb frame rounding.
  StepSeconds(9.9f);
  EXPECT_TRUE(gm().isGameStarted);
  EXPECT_TRUE(RevivePanelShown());
  StepSeconds(0.2f);
  EXPECT_FALSE(gm().isGameStarted);
  EXPECT_FALSE(RevivePanelShown());
  EXPECT_FALSE(scene.ui->reviveCountdownRunning());
  EXPECT_EQ(SA::SaveData().playerHealth, 100);
}

TEST_F(GameManagerTest, WinsAtFinishPlusTwoAndEndsTwoSecondsLater) {
  BuildAndStart();
  const int finishAt = SpawnManager::scr->finishAt;
  for (auto& boss : SpawnManager::scr->bossTypes) boss.spawned = true;  // the level's bosses are behind us
  // Starting half a second short of the win spares playing the whole level and still lets the
  // clock cross the mark by itself, after about 30 frames.
  gm().gameTime = static_cast<float>(finishAt) + 1.5f;
  player().level = 5;
  float wonAt = -1.0f;
  int frames = 0;
  // The end is due after some 150 frames (0.5 s to the win, 2 s to the end). The cap of 600 turns
  // a level that does not end into a failed check instead of a hang.
  while (gm().isGameStarted && frames < 600) {
    Step();
    ++frames;
    // The pending WinInvoke marks the moment of the win. The test on wonAt keeps only the first
    // such frame, as the call stays pending for two seconds.
    if (wonAt < 0.0f && gm().IsInvoking("WinInvoke")) {
      wonAt = gm().gameTime;
      // The win clears the run in the record at once.
      EXPECT_EQ(SA::SaveData().playerLevel, 0);
    }
  }
  ASSERT_GE(wonAt, 0.0f);
  EXPECT_GE(wonAt, finishAt + 2.0f);
  // The win is noticed on a whole frame, so it may come slightly late: with finishAt at 600,
  // anything from 602.0 up to about 602.03 passes.
  EXPECT_LT(wonAt, finishAt + 2.0f + 2 * kFrame);
  // The clock runs on until the end, 2 s after the win.
  EXPECT_NEAR(gm().gameTime - wonAt, 2.0f, 2 * kFrame);
  EXPECT_FALSE(JoystickShown());
}

// Between the finish and the win panel (2 s) the level is won: going to the
// background writes nothing over the cleared run, no pause card opens, a
// death offers no revive, and the win panel opens alone.
TEST_F(GameManagerTest, TheTwoSecondsBeforeTheWinPanelKeepTheWin) {
  BuildAndStart();
  const int finishAt = SpawnManager::scr->finishAt;
  // Ten frames add 0.167 s, taking the clock from 1.9 to about 2.07 past the finish: the win has
  // just happened and nearly all of the two-second wait is left.
  gm().gameTime = static_cast<float>(finishAt) + 1.9f;
  player().level = 5;
  Step(10);
  ASSERT_TRUE(gm().IsInvoking("WinInvoke"));
  PauseMenu& pause = *world->Find("PauseMenu")->GetComponent<PauseMenu>();

  world->SendApplicationPause(true);
  world->SendApplicationPause(false);
  EXPECT_EQ(SA::SaveData().playerLevel, 0) << "the finished run is not written back";
  EXPECT_FLOAT_EQ(SA::SaveData().gameTime, 0.0f);
  EXPECT_FALSE(pause.paused()) << "going to the background opens no pause card";
  Input::NewFrame();
  // The key is held for a single world step and released right after, so the press does not carry
  // over into the steps that follow.
  Input::SetKey(Key::Escape, true);
  world->Step(kFrame);
  Input::SetKey(Key::Escape, false);
  EXPECT_FALSE(pause.paused()) << "Escape opens no pause card";

  player().GetDamage(100000);
  EXPECT_FALSE(RevivePanelShown()) << "a death after the finish offers no revive";
  EXPECT_FALSE(scene.ui->reviveCountdownRunning());

  StepSeconds(2.1f);
  EXPECT_FALSE(gm().isGameStarted);
  ASSERT_NE(world->Find("WinPanel"), nullptr);
  EXPECT_EQ(world->Find("LosePanel"), nullptr);
  EXPECT_FALSE(RevivePanelShown());
  // Quitting after the end must not put the old run back. The file is read into a fresh SaveData,
  // so the check sees what reached the disk and not the record in memory.
  gm().OnApplicationQuit();
  SaveData onDisk;
  ASSERT_TRUE(SaveFile::Read(SA::Hide::savePath(), onDisk));
  EXPECT_EQ(onDisk.level, 1);
  EXPECT_EQ(onDisk.playerLevel, 0) << "the next level starts a fresh run";
  EXPECT_FLOAT_EQ(onDisk.gameTime, 0.0f);
}

TEST_F(GameManagerTest, QuittingBeforeTheWinPanelStillCountsTheWin) {
  BuildAndStart();
  gm().gameTime = static_cast<float>(SpawnManager::scr->finishAt) + 2.0f;
  player().level = 5;
  Step();
  ASSERT_TRUE(gm().IsInvoking("WinInvoke"));
  // The quit falls inside the two-second wait, before WinInvoke has run, so the next level must
  // already be stored without it.
  world->SendApplicationQuit();
  SaveData onDisk;
  ASSERT_TRUE(SaveFile::Read(SA::Hide::savePath(), onDisk));
  EXPECT_EQ(onDisk.level, 1);
  EXPECT_EQ(onDisk.playerLevel, 0);
  EXPECT_FLOAT_EQ(onDisk.gameTime, 0.0f);
}

TEST_F(GameManagerTest, BossTimeStopsTheClock) {
  BuildAndStart();
  // The flag is switched by hand, so the clock is tested without a boss on the field.
  SpawnManager::scr->bossTime = true;
  const float t = gm().gameTime;
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(gm().gameTime, t);
  SpawnManager::scr->bossTime = false;
  StepSeconds(1.0f);
  EXPECT_GT(gm().gameTime, t + 0.9f);
}

TEST_F(GameManagerTest, HapticThrottleRearmsAfterATenthOfASecond) {
  Build();
  // Let the throttle arm first (that resets its timer), then spend it as a pulse would.
  for (int i = 0; i < 10 && !GameManager::canPlayHaptic; ++i) Step();
  ASSERT_TRUE(GameManager::canPlayHaptic);
  GameManager::canPlayHaptic = false;
  Step(5);  // 0.083 s
  EXPECT_FALSE(GameManager::canPlayHaptic);
  Step(2);  // 0.117 s
  EXPECT_TRUE(GameManager::canPlayHaptic);
}

TEST_F(GameManagerTest, CollectAllGemsOneThenTenPerFrameAndNotTwice) {
  BuildAndStart();  // a fresh run lays out the starter gems; a few more lie far away
  // Each round takes the last idle gem anew, which relies on a dropped gem leaving deactiveXPList.
  // The loop stops early if the pool runs dry; the ASSERT on the count below then decides.
  for (int i = 0; i < 20 && !gm().deactiveXPList.empty(); ++i) {
    Experience* gem = gm().deactiveXPList.back();
    gem->Init(1.0f, nullptr);
    gem->tr->SetPosition({200.0f + i, 0, 200.0f});
    gem->Drop();
  }
  const int c = static_cast<int>(gm().activeXPList.size());
  // One gem goes in the call and ten in the next frame. More than 21 leaves at least 11 after
  // that, so the batch is still under way when it is checked.
  ASSERT_GT(c, 21);
  gm().CollectAllXPs();
  EXPECT_EQ(static_cast<int>(gm().activeXPList.size()), c - 1);
  EXPECT_TRUE(GameManagerProbe::collecting(gm()));
  gm().CollectAllXPs();  // ignored while the batch runs
  EXPECT_EQ(static_cast<int>(gm().activeXPList.size()), c - 1);
  Step();
  EXPECT_EQ(static_cast<int>(gm().activeXPList.size()), c - 11);
  // With 25 gems, 14 are left here and need two frames; 25 / 10 + 2 gives four.
  Step(c / 10 + 2);
  EXPECT_TRUE(gm().activeXPList.empty());
  EXPECT_FALSE(GameManagerProbe::collecting(gm()));
  gm().CollectAllXPs();  // nothing lying: ends at once
  EXPECT_FALSE(GameManagerProbe::collecting(gm()));
}

TEST_F(GameManagerTest, KillAllEnemiesOneThenTPerFrameAndTheyAreNotThePlayersKills) {
  BuildAndStart();
  const int kills = gm().killCount;
  EnemyTypeClass& type = SpawnManager::scr->enemyTypes.front();
  // Enemies may already be alive after the start, so the counts are taken relative to this one.
  const int before = static_cast<int>(gm().aliveEnemies.size());
  for (int i = 0; i < 7; ++i)
    if (Enemy* e = type.GetEnemy()) e->Activate();
  const int c = static_cast<int>(gm().aliveEnemies.size());
  ASSERT_EQ(c, before + 7);
  // The argument is the number killed per frame, after a first one that dies within the call: 7
  // alive become 6, then 3, then none.
  gm().KillAliveEnemies(3);
  EXPECT_EQ(static_cast<int>(gm().aliveEnemies.size()), c - 1);
  Step();
  EXPECT_EQ(static_cast<int>(gm().aliveEnemies.size()), c - 4);
  Step(c);
  EXPECT_TRUE(gm().aliveEnemies.empty());
  EXPECT_EQ(gm().killCount, kills) << "a boss's wipe is no kill of the player's";
  EXPECT_EQ(gm().killedByBoss, c);
}

TEST_F(GameManagerTest, LookAtFlattensAndFallsBackToIdentity) {
  // The target lies 5 up and 3 ahead. Flattening drops the height, leaving pure +z; without it the
  // forward vector would be about (0, 0.86, 0.51).
  Quaternion q = GameManager::LookAt({0, 0, 0}, {0, 5, 3}, true);
  Vector3 f = q * Vector3::forward();
  EXPECT_NEAR(f.x, 0.0f, 1e-5f);
  EXPECT_NEAR(f.y, 0.0f, 1e-5f);
  EXPECT_NEAR(f.z, 1.0f, 1e-5f);
  // These points differ only in height, so nothing is left to look along once flattened. A w of 1
  // is the identity rotation.
  Quaternion same = GameManager::LookAt({1, 2, 3}, {1, 7, 3}, true);
  EXPECT_FLOAT_EQ(same.w, 1.0f);
}

TEST_F(GameManagerTest, CamerasSwitchAndUnknownValuesChangeNothing) {
  Build();
  gm().ChangeCamera(GameManager::Cameras::Boss);
  EXPECT_FALSE(gm().normalCam->gameObject()->activeSelf());
  EXPECT_TRUE(gm().bossCam->gameObject()->activeSelf());
  // The boss camera is active at this point, so an unknown value that fell back to the normal
  // camera would show.
  gm().ChangeCamera(static_cast<GameManager::Cameras>(7));
  EXPECT_TRUE(gm().bossCam->gameObject()->activeSelf());
  gm().ChangeCamera(GameManager::Cameras::Normal);
  EXPECT_TRUE(gm().normalCam->gameObject()->activeSelf());
  EXPECT_FALSE(gm().bossCam->gameObject()->activeSelf());
}

// ---- the run in the save record ----------------------------------------------------

TEST_F(GameManagerTest, LoadRestoresTheSavedRun) {
  SaveData& data = SA::SaveData();
  data.playerLevel = 2;
  data.playerXP = 3.0f;
  data.playerHealth = 80;
  data.gameTime = 120.0f;
  Build();
  EXPECT_EQ(player().level, 2);
  EXPECT_FLOAT_EQ(player().xp, 3.0f);
  EXPECT_EQ(player().health, 80);
  EXPECT_EQ(player().baseHealth, 80);
  EXPECT_FLOAT_EQ(gm().gameTime, 120.0f);
  // The XP needed is worked out from the curve at the restored level.
  EXPECT_FLOAT_EQ(PlayerProbe::neededXp(player()), gm().GetXPCurve()->Evaluate(2.0f));
}

TEST_F(GameManagerTest, RunSavedWhileTheRevivePanelWasUpComesBackWithFullHealth) {
  // Health 0 is what a run holds while the revive is on offer. Loaded as it stands, the player
  // would come back dead; the level shows that the rest of the run is kept.
  SA::SaveData().playerHealth = 0;
  SA::SaveData().playerLevel = 1;
  Build();
  EXPECT_EQ(player().health, 100);
  EXPECT_EQ(player().baseHealth, 100);
  EXPECT_EQ(player().level, 1);
}

TEST_F(GameManagerTest, BackgroundWritesTheRunOnlyWhileItIsInProgress) {
  Build();
  player().level = 4;
  gm().OnApplicationPause(true);  // before the start control: nothing is written
  EXPECT_EQ(SA::SaveData().playerLevel, 0);
  // The shell's flag and the manager's start are set separately here, in place of the menu's start
  // control.
  SA::SetIsGame(true);
  gm().StartGame();
  StepSeconds(0.5f);
  player().health = 77;
  gm().OnApplicationPause(true);
  EXPECT_EQ(SA::SaveData().playerLevel, 4);
  EXPECT_EQ(SA::SaveData().playerHealth, 77);
  EXPECT_NEAR(SA::SaveData().gameTime, gm().gameTime, 1e-6f);
  // The record now holds level 4 and health 77, so the values below prove that Save(true)
  // overwrites a stored run with a cleared one.
  gm().Save(true);
  EXPECT_EQ(SA::SaveData().playerLevel, 0);
  EXPECT_EQ(SA::SaveData().playerHealth, 100);
}

}  // namespace session_test
