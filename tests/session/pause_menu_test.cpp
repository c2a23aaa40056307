#include <gtest/gtest.h>

#include "fixture/session_fixture.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "session/game_manager.h"
#include "session/pause_menu.h"
#include "session/player.h"
#include "shell/sa.h"

using namespace platform;
using namespace swarmfall;

namespace session_test {
namespace {

class PauseMenuTest : public SessionFixture {
 protected:
  PauseMenu& menu() { return *world->Find("PauseMenu")->GetComponent<PauseMenu>(); }
  // One frame in which Escape goes down (after the frame's input reset).
  void PressEscape() {
    Input::NewFrame();
    Input::SetKey(Key::Escape, true);
    world->Step(kFrame);
    // Released without another step, so a second call in the same test starts again from a key
    // that is up.
    Input::SetKey(Key::Escape, false);
  }
};

TEST_F(PauseMenuTest, EscapeFreezesTheRunAndResumesIt) {
  BuildAndStart();
  StepSeconds(1.0f);
  const float t0 = GameManager::instance->gameTime;
  PressEscape();
  ASSERT_TRUE(menu().paused());
  EXPECT_TRUE(menu().panel->activeInHierarchy());
  EXPECT_FALSE(GameManager::instance->UpdateCheck(false));
  const float frozen = GameManager::instance->gameTime;
  StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(GameManager::instance->gameTime, frozen) << "the clock stands while paused";
  PressEscape();
  EXPECT_FALSE(menu().paused());
  EXPECT_FALSE(menu().panel->activeInHierarchy());
  StepSeconds(0.5f);
  EXPECT_GT(GameManager::instance->gameTime, frozen);
  EXPECT_GT(frozen, t0);
}

// QUIT TO MENU writes the run as going to the background does, and leaves the run for the menu.
TEST_F(PauseMenuTest, QuitToMenuSavesTheRunAndLeavesForTheMenu) {
  BuildAndStart();
  StepSeconds(2.0f);
  ASSERT_TRUE(SA::IsGame());
  PressEscape();
  const float t = GameManager::instance->gameTime;
  menu().QuitToMenu();
  EXPECT_FLOAT_EQ(SA::SaveData().gameTime, t);
  EXPECT_FALSE(SA::SaveData().weaponDatas.items.empty()) << "the start weapon is in the saved run";
  EXPECT_EQ(SA::SaveData().playerHealth, Player::scr->health);
  EXPECT_FALSE(SA::IsGame()) << "on its way to the menu";
}

TEST_F(PauseMenuTest, NothingToPauseOnTheMenuOrWhileDead) {
  Build();  // the menu: no run yet
  PressEscape();
  EXPECT_FALSE(menu().paused());
  BuildAndStart();
  // Far more than the 100 health of a new run, so this one hit kills.
  Player::scr->GetDamage(100000);  // the revive offer is up
  PressEscape();
  EXPECT_FALSE(menu().paused());
}

TEST_F(PauseMenuTest, GoingToTheBackgroundPausesAndOnlyOurPauseIsLifted) {
  BuildAndStart();
  world->SendApplicationPause(true);
  EXPECT_TRUE(menu().paused());
  menu().Resume();
  EXPECT_TRUE(GameManager::instance->UpdateCheck(false));
  GameManager::instance->Pause(true);  // held by something else (an offer)
  PressEscape();
  EXPECT_FALSE(menu().paused()) << "the menu does not take over another pause";
  EXPECT_TRUE(GameManager::instance->pause);
}

}  // namespace
}  // namespace session_test
