// The meteor: the target box, the fall and its pause, the impact and the
// burning patch, the evolved effect.
#include "weapons_fixture.h"

#include "weapons/meteor.h"
#include "weapons/meteor_manager.h"
#include "world/burst.h"

namespace weapons_test {
namespace {

// Buys a meteor with known times and radii and follows it from the launch through fall, impact and
// burning patch to its return to the manager. A throwTimer set past the cooldown makes the next
// frame launch if a target stands in the box; the launch zeroes the timer, which otherwise runs
// on. Falling returns the first meteor that is out, in the air or burning, and null when there is
// none.
class MeteorTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    StartRun();
    m = static_cast<MeteorManager*>(roster().meteorManager);
    MeteorStats& row = m->levelStats[0];
    row.cooldown = 1.0f;
    row.areaCooldown = 1.0f;
    row.lifeTime = 3.5f;
    row.hitRange = 1.5f;
    row.areaHitRange = 2.0f;
    m->LevelUp();  // buys it
    roster().kunaiManager->gameObject()->SetActive(false);  // only the meteor hurts here
  }
  Meteor* Falling() const { return Busy(*m).empty() ? nullptr : static_cast<Meteor*>(Busy(*m)[0]); }
  MeteorManager* m = nullptr;
};

TEST_F(MeteorTest, PicksOnlyInsideTheBoxSixteenWideAndThirtyTwoDeep) {
  Target({20, 0, 0});
  m->throwTimer = 5.0f;
  StepSeconds(1.0f);
  EXPECT_EQ(Falling(), nullptr) << "20 to the side is outside the 8-unit half-width";
  EXPECT_GT(m->throwTimer, 5.0f) << "no target: the timer keeps running";
  Enemy* behind = Target({0, 0, -15});
  Step();
  ASSERT_NE(Falling(), nullptr) << "15 behind is inside the 16-unit half-depth";
  // The meteor's root stands on the target from the launch on; the fall is the shrinking local
  // height of its pivot.
  EXPECT_NEAR((Falling()->tr->position() - behind->tr->position()).magnitude(), 0.0f, 1e-4f);
  EXPECT_EQ(m->throwTimer, 0.0f);
}

TEST_F(MeteorTest, FallsHalfASecondOfRunningGameThenStrikesAllInReachAndBurns) {
  Enemy* picked = Target({0, 0, 6}, 1000);
  m->throwTimer = 5.0f;
  Step();
  Meteor* meteor = Falling();
  ASSERT_NE(meteor, nullptr);
  // The other three targets are added after the launch, so the meteor could only have picked the
  // first.
  Enemy* beside = Target({1.2f, 0, 6}, 1000);     // within hitRange: struck too
  // Its centre is 2.2 from the impact, so its near side is at 2.2 - 0.45 = 1.75: beyond hitRange
  // 1.5 but within areaHitRange 2.
  Enemy* edge = Target({0, 0, 8.2f}, 1000);       // its volume (0.45) clear of the strike, inside the patch
  Enemy* away = Target({0, 0, 10}, 1000);         // outside both
  m->currentStats.cooldown = 1000.0f;             // this one meteor only
  StepSeconds(0.25f);
  EXPECT_NEAR(meteor->pivot->localPosition.y, 5.0f, 0.4f) << "half way down";
  scene.gameManager->Pause(true);
  StepSeconds(1.0f);
  EXPECT_NEAR(meteor->pivot->localPosition.y, 5.0f, 0.4f) << "paused in mid-air";
  scene.gameManager->Pause(false);
  // Makes 0.53 s of running game, just past the fall and well before the patch's first tick at 1
  // s, so only the strike shows in the health.
  StepSeconds(0.28f);
  ASSERT_TRUE(meteor->placed);
  const int dmg = m->currentStats.damage, tick = m->currentStats.areaDamage;
  EXPECT_EQ(picked->currentHealth(), 1000 - dmg);
  EXPECT_EQ(beside->currentHealth(), 1000 - dmg);
  EXPECT_EQ(edge->currentHealth(), 1000);
  EXPECT_FALSE(meteor->pivot->gameObject()->activeSelf()) << "the body is gone";
  EXPECT_TRUE(meteor->exploded->activeSelf()) << "the patch burns";
  // Ticks come at 1, 2 and 3 s, and the patch ends at 3.5 s, before a fourth.
  StepSeconds(3.6f);
  EXPECT_EQ(edge->currentHealth(), 1000 - 3 * tick) << "areaCooldown 1 and lifeTime 3.5: three ticks";
  EXPECT_EQ(picked->currentHealth(), 1000 - dmg - 3 * tick);
  EXPECT_EQ(away->currentHealth(), 1000);
  EXPECT_EQ(Falling(), nullptr) << "home after the patch burnt out";
  EXPECT_EQ(meteor->tr->parent(), m->tr);
  EXPECT_TRUE(meteor->pivot->gameObject()->activeSelf());
  EXPECT_FALSE(meteor->exploded->activeSelf());
}

TEST_F(MeteorTest, AnEvolvedMeteorPlaysTheSixthImpact) {
  roster().MakeEvolveable(WeaponManager::Weapons::Meteor);
  // Four rises reach the top level and the fifth evolves the weapon, so the call that allows
  // evolution comes first.
  LevelUp(m, 5);
  ASSERT_TRUE(m->evolved);
  Target({0, 0, 4});
  m->throwTimer = 5.0f;
  Step();
  Meteor* meteor = Falling();
  ASSERT_NE(meteor, nullptr);
  EXPECT_TRUE(meteor->evolved->activeSelf());
  StepSeconds(0.55f);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(meteor->particles[static_cast<std::size_t>(i)]->playing, i == 5) << i;
}

}  // namespace
}  // namespace weapons_test
