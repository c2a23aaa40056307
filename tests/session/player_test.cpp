// The player: the 0.2 s start delay, the dead zone, pointer edges, arena
// walls, health and experience arithmetic, one level per gain, death.
#include <gtest/gtest.h>

#include "progression/upgrades.h"

#include "fixture/session_fixture.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_elements.h"
#include "session/game_manager.h"
#include "session/percent.h"
#include "session/player.h"
#include "session/session_probe.h"
#include "session/ui_manager.h"
#include "shell/sa.h"

using namespace platform;
using namespace swarmfall;

namespace session_test {

class PlayerTest : public SessionFixture {
 protected:
  Player& player() { return *scene.player; }
  GameManager& gm() { return *scene.gameManager; }
};

TEST_F(PlayerTest, DoesNotMoveForTheFirstFifthOfASecondThenFollowsTheStick) {
  BuildAndStart();
  Hold({1.0f, 0.0f});
  // 0.15 s falls short of the 0.2 s delay, and the further 0.1 s below makes 0.25 s, which is past
  // it. The stick is already accepted in the first part, as canMove shows; the zero slow rate is
  // what holds the player in place.
  StepSeconds(0.15f);
  EXPECT_TRUE(player().canMove);
  EXPECT_FLOAT_EQ(PlayerProbe::slowRate(player()), 0.0f);
  EXPECT_NEAR(player().tr->position().x, 0.0f, 1e-4f);
  StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(PlayerProbe::slowRate(player()), 1.0f);
  Vector3 v = player().agent->velocity();
  EXPECT_NEAR(v.x, player().moveSpeed, 1e-3f);
  EXPECT_NEAR(v.z, 0.0f, 1e-4f);
  const float x = player().tr->position().x;
  StepSeconds(1.0f);
  EXPECT_NEAR(player().tr->position().x - x, player().moveSpeed, 0.3f);
}

TEST_F(PlayerTest, ReleasingTheFingerStopsMoving) {
  BuildAndStart();
  Hold({0.0f, 1.0f});
  StepSeconds(0.5f);
  Lift();
  Step();
  EXPECT_FALSE(player().canMove);
  EXPECT_FLOAT_EQ(player().agent->speed, 0.0f);
}

TEST_F(PlayerTest, StickInsideTheDeadZoneLeavesTheMovementAlone) {
  BuildAndStart();
  Hold({0.0f, 0.6f});
  StepSeconds(0.5f);
  // The stick's length becomes currentSpeed, so (0, 0.6) gives 0.6. Both values serve as the
  // baseline: a stick inside the dead zone must leave them as they are, not zero them, so the last
  // direction stays in force until the finger is lifted.
  const Vector3 dir = PlayerProbe::moveDirection(player());
  EXPECT_FLOAT_EQ(PlayerProbe::currentSpeed(player()), 0.6f);
  Hold({0.1f, 0.0f});  // length exactly 0.1: still centred
  StepSeconds(0.2f);
  EXPECT_EQ(PlayerProbe::moveDirection(player()), dir);
  EXPECT_FLOAT_EQ(PlayerProbe::currentSpeed(player()), 0.6f);
  // Just over the limit the new direction is taken, and at its raw length: x is 0.1001, not 1.
  Hold({0.1001f, 0.0f});
  StepSeconds(0.05f);
  EXPECT_NEAR(PlayerProbe::moveDirection(player()).x, 0.1001f, 1e-6f);
}

TEST_F(PlayerTest, ArenaWallSlowsToATenthUntilLeft) {
  BuildAndStart();
  GameObject* wall = world->CreateObject("Wall");
  wall->tag = "Wall";
  auto* box = wall->AddComponent<BoxCollider>();
  box->isTrigger = true;
  wall->tr()->SetPosition({500, 0, 500});  // far away: only the contacts sent below count
  Hold({1.0f, 0.0f});
  StepSeconds(0.3f);
  // The contact is handed to the player directly. One enter brings touchingWalls to 1 and the rate
  // to 0.1, so a full stick gives a tenth of moveSpeed; the matching exit has to restore the full
  // rate.
  player().OnTriggerEnter(*box);
  StepSeconds(0.25f);
  EXPECT_EQ(PlayerProbe::touchingWalls(player()), 1);
  EXPECT_FLOAT_EQ(PlayerProbe::slowRate(player()), 0.1f);
  EXPECT_NEAR(player().agent->velocity().x, player().moveSpeed * 0.1f, 1e-3f);
  player().OnTriggerExit(*box);
  StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(PlayerProbe::slowRate(player()), 1.0f);
}

TEST(PercentTest, WholeNumberPercentagesTruncateTowardZero) {
  struct Case { int x, p, expected; };
  // 7 x 30% is 2.1 and gives 2, and 101 x 50% is 50.5 and gives 50. The negative case tells
  // truncation from rounding down: -2.1 must give -2, where a floor would give -3.
  const Case cases[] = {{7, 30, 2}, {7, 0, 0}, {100, 50, 50}, {101, 50, 50}, {120, 20, 24}, {-7, 30, -2}};
  for (const Case& c : cases) EXPECT_EQ(Percent::Of(c.x, c.p), c.expected) << c.x << " x " << c.p << "%";
  EXPECT_EQ(7 - Percent::Of(7, 30), 5);  // armor 30 against a hit of 7
}

TEST_F(PlayerTest, DamageHealAndMaximumHealth) {
  BuildAndStart();
  ASSERT_EQ(player().baseHealth, 100);
  player().GetDamage(7);  // no armor owned: full damage
  // 100 - 7 = 93, and the bar shows health over the maximum, 93 / 100.
  EXPECT_EQ(player().health, 93);
  EXPECT_FLOAT_EQ(player().healthBar->fillAmount, 0.93f);
  player().health = 90;
  player().Heal(50, false);  // capped at the maximum
  EXPECT_EQ(player().health, 100);
  // The first argument replaces the old maximum and the second is a percentage added on top: 120 +
  // 20% of 120 = 144. Current health stays at 100, so a higher maximum does not heal.
  player().IncreaseBaseHealth(120, 20);
  EXPECT_EQ(player().baseHealth, 144);
  EXPECT_EQ(player().health, 100);
  EXPECT_FLOAT_EQ(player().healthBar2->fillAmount, player().healthBar->fillAmount);
}

TEST_F(PlayerTest, ReviveStandsUpWithHalfTheMaximumRoundedDown) {
  BuildAndStart();
  // An odd maximum makes the rounding visible: half of 101 is 50.5, and the revive gives 50.
  player().IncreaseBaseHealth(101, 0);
  player().GetDamage(1000);
  ASSERT_TRUE(player().isDead);
  // The hit of 1000 is far larger than the health left, yet health stops at 0 and does not go
  // negative.
  EXPECT_EQ(player().health, 0);
  player().GetDamage(5);  // damage while dead is ignored
  EXPECT_EQ(player().health, 0);
  player().Revive();
  EXPECT_FALSE(player().isDead);
  EXPECT_EQ(player().health, 50);
  EXPECT_TRUE(player().fillBars->activeSelf());
}

TEST_F(PlayerTest, OneLevelPerGainAndTheSurplusCarriesOver) {
  BuildAndStart();
  const Curve& curve = *gm().GetXPCurve();
  // The curve is read at the 0-based level, so need0 is the cost of leaving level 0, need1 of
  // leaving level 1, and so on.
  const float need0 = curve.Evaluate(0.0f), need1 = curve.Evaluate(1.0f), need2 = curve.Evaluate(2.0f);
  const float big = need0 + need1 + 0.5f;  // enough for two levels
  player().xp = 0.0f;
  player().GainXP(big);
  // After paying need0 the player still holds need1 + 0.5, enough for another level, but one call
  // grants one level at most. The rest waits in xp for the next call.
  EXPECT_EQ(player().level, 1);
  EXPECT_FLOAT_EQ(player().xp, big - need0);
  EXPECT_FLOAT_EQ(PlayerProbe::neededXp(player()), need1);
  // The offers hold the run with the bar full and the old number; a choice
  // resumes it with an empty bar and the new level.
  EXPECT_TRUE(gm().pause);
  ASSERT_NE(Upgrades::scr, nullptr);
  EXPECT_TRUE(Upgrades::scr->isOpen());
  EXPECT_FLOAT_EQ(scene.ui->xpTarget(), 1.0f);
  EXPECT_EQ(scene.ui->levelText->text, "1");
  Upgrades::scr->Selected(0);
  EXPECT_FALSE(gm().pause);
  EXPECT_FLOAT_EQ(scene.ui->xpTarget(), 0.0f);
  EXPECT_EQ(scene.ui->levelText->text, "2");
  // A gain of zero is enough to spend the waiting surplus: level 2 is reached and 0.5 is left.
  player().GainXP(0.0f);
  EXPECT_EQ(player().level, 2);
  EXPECT_NEAR(player().xp, big - need0 - need1, 1e-4f);
  // The remaining 0.5 does not cover need2, so the level stays and the bar shows the fraction 0.5
  // / need2.
  player().GainXP(0.0f);
  EXPECT_EQ(player().level, 2);
  EXPECT_NEAR(scene.ui->xpTarget(), (big - need0 - need1) / need2, 1e-5f);
}

TEST_F(PlayerTest, ExperienceAfterTheFinishTimeIsDropped) {
  BuildAndStart();
  // Exactly 900 already counts as finished, so the 3 points below must leave xp untouched.
  gm().gameTime = 900.0f;
  const float xp = player().xp;
  player().GainXP(3.0f);
  EXPECT_FLOAT_EQ(player().xp, xp);
}

}  // namespace session_test
