// The HUD on a phone: the pause control (only while a run can be paused)
// pauses, the pause and revive dimming draw above every other canvas of the
// run, the time left and the kill count follow the run and the player's
// choice, the top of the HUD keeps to the safe area, and the game camera
// keeps the 9:16 width of ground on a narrower screen.
#include <gtest/gtest.h>

#include <cmath>

#include "fixture/session_fixture.h"
#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "encounters/spawn_manager.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "shell/sa.h"
#include "session/hud_fade.h"
#include "session/pause_menu.h"
#include "session/run_stats.h"
#include "session/ui_manager.h"
#include "world/fov_scaler.h"

using namespace platform;
using namespace swarmfall;

namespace session_test {
namespace {

class HudControlsTest : public SessionFixture {
 protected:
  void TearDown() override {
    Screen::SetSafeArea({});
    RunStats::shown = true;
    SessionFixture::TearDown();
  }
  GameObject* Find(const char* name) { return world->Find(name); }
  Vector2 Centre(GameObject* go) {
    UIRect* r = go->GetComponent<UIRect>();
    return r->CanvasRect().center() * r->canvas()->scaleFactor;
  }
};

TEST_F(HudControlsTest, PauseControlPausesAndTheDimmingCoversTheRun) {
  Build();
  Step();
  EXPECT_EQ(Find("btn_pause"), nullptr) << "nothing to pause on the menu";
  SA::StartGame(true);  // as the menu's start control does: the menu goes, the run starts
  StepSeconds(1.0f);
  GameObject* button = Find("btn_pause");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(UISystem::ClickAt(*world, Centre(button)));
  Step();
  PauseMenu* menu = Find("PauseMenu")->GetComponent<PauseMenu>();
  EXPECT_TRUE(menu->paused());
  EXPECT_FALSE(GameManager::instance->UpdateCheck(false));
  EXPECT_EQ(Find("btn_pause"), nullptr) << "the card's resume control takes over";
  // The dimming's canvas draws over the HUD and over the shell's panels.
  int dim = menu->panel->GetComponent<UIRect>()->canvas()->sortOrder;
  EXPECT_GT(dim, Find("HUD")->GetComponent<Canvas>()->sortOrder);
  EXPECT_GT(dim, Find("Panels")->GetComponent<Canvas>()->sortOrder);
  EXPECT_EQ(UIManager::scr->revivePanel->tr()->parent(), menu->panel->tr()->parent());
  ASSERT_TRUE(UISystem::ClickAt(*world, Centre(Find("btn_resume"))));
  Step();
  EXPECT_FALSE(menu->paused());
  EXPECT_NE(Find("btn_pause"), nullptr);
}

// Nothing of the run ghosts through a panel: the HUD and the damage numbers
// fade out under every panel and on the menu; the level's title stays with the
// menu but not behind a panel.
TEST_F(HudControlsTest, TheHudAndTheNumbersMakeWayForEveryPanelAndTheMenu) {
  Build();
  StepSeconds(0.5f);
  HudFade* fade = Find("HudFade")->GetComponent<HudFade>();
  CanvasGroup* hud = Find("HUD")->GetComponent<CanvasGroup>();
  CanvasGroup* numbers = Find("DamageNumbers")->GetComponent<CanvasGroup>();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(numbers, nullptr);
  ASSERT_NE(fade->title, nullptr);
  EXPECT_EQ(hud->alpha, 0.0f) << "the menu shows no HUD";
  EXPECT_EQ(fade->title->alpha, 1.0f) << "the menu shows the level";
  SA::StartGame(true);
  StepSeconds(0.5f);
  EXPECT_EQ(hud->alpha, 1.0f);
  EXPECT_EQ(numbers->alpha, 1.0f);
  ASSERT_EQ(fade->panels.size(), 8u);  // level-up, chest, revive, pause, win, lose, settings, developer
  for (GameObject* panel : fade->panels) {
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    StepSeconds(0.3f);
    EXPECT_EQ(hud->alpha, 0.0f) << panel->name;
    EXPECT_EQ(numbers->alpha, 0.0f) << panel->name;
    EXPECT_EQ(fade->title->alpha, 0.0f) << panel->name;
    panel->SetActive(false);
    StepSeconds(0.3f);
    EXPECT_EQ(hud->alpha, 1.0f) << panel->name;
  }
}

// NO THANKS ends the offer at once: the level is lost as when the countdown
// runs out, and the lose panel's run is saved as no run.
TEST_F(HudControlsTest, NoThanksOnTheReviveOfferLosesTheLevelAtOnce) {
  BuildAndStart();
  Player::scr->GetDamage(100000);
  StepSeconds(1.0f);
  ASSERT_TRUE(UIManager::scr->reviveCountdownRunning());
  GameObject* decline = Find("btn_no_thanks");
  ASSERT_NE(decline, nullptr);
  ASSERT_TRUE(UISystem::ClickAt(*world, Centre(decline)));
  Step();
  EXPECT_FALSE(UIManager::scr->reviveCountdownRunning());
  EXPECT_FALSE(UIManager::scr->revivePanel->activeSelf());
  EXPECT_FALSE(GameManager::instance->isGameStarted) << "the level is lost";
  EXPECT_EQ(SA::SaveData().playerHealth, 100);
  UIManager::scr->DeclineRevive();  // no offer running: nothing more happens
  EXPECT_FALSE(GameManager::instance->isGameStarted);
}

TEST_F(HudControlsTest, TimeLeftAndKillsFollowTheRunAndTheSetting) {
  BuildAndStart();
  StepSeconds(2.0f);
  GameManager::instance->killCount = 12;
  Step();
  RunStats* stats = Find("RunStats")->GetComponent<RunStats>();
  int finish = static_cast<int>(std::ceil(static_cast<float>(SpawnManager::scr->finishAt) - GameManager::instance->gameTime));
  char expected[24];
  RunStats::FormatTime(finish, expected, sizeof expected);
  EXPECT_EQ(stats->timeText->text, expected);
  EXPECT_EQ(stats->killText->text, "12");
  EXPECT_TRUE(stats->group->activeInHierarchy());
  RunStats::shown = false;
  Step();
  EXPECT_FALSE(stats->group->activeInHierarchy());

  char buf[24];
  struct Case { int seconds; const char* shown; } cases[] = {{0, "0:00"}, {59, "0:59"}, {900, "15:00"}, {3725, "1:02:05"}, {-3, "0:00"}};
  for (const Case& c : cases) {
    RunStats::FormatTime(c.seconds, buf, sizeof buf);
    EXPECT_STREQ(buf, c.shown) << c.seconds;
  }
}

TEST_F(HudControlsTest, TheTopOfTheHudKeepsToTheSafeArea) {
  BuildAndStart();
  Step();
  UIRect* bar = Find("PlayerBar")->GetComponent<UIRect>();
  float top = bar->CanvasRect().y + bar->CanvasRect().height;
  Screen::SetSafeArea({0, 0, 720, 1180});  // a notch takes the top 100 pixels
  Step();
  float inset = bar->CanvasRect().y + bar->CanvasRect().height;
  EXPECT_NEAR(top - inset, 100.0f, 0.5f);
}

TEST_F(HudControlsTest, ANarrowerScreenSeesTheSameWidthOfGround) {
  BuildAndStart();
  Step();
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  const float designed = FOVScaler::HorizontalFov(cam->fieldOfView, 0.5625f);
  cam->pixelSize = {1080, 2400};  // a 20:9 phone
  Step();
  EXPECT_NEAR(FOVScaler::HorizontalFov(cam->fieldOfView, cam->aspect()), designed, 0.01f);
  const float tall = cam->fieldOfView;
  cam->pixelSize = {900, 1200};  // wider than 9:16: the 9:16 view, more ground at the sides
  Step();
  EXPECT_LT(cam->fieldOfView, tall);
  EXPECT_GE(FOVScaler::HorizontalFov(cam->fieldOfView, cam->aspect()), designed);
  cam->pixelSize = {720, 1280};
}

}  // namespace
}  // namespace session_test
