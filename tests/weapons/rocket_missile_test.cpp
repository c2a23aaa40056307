// Rockets and missiles: the salvos over the shared sorted list, level flight,
// the blast, the homing arc and the way home.
#include "weapons_fixture.h"

#include "weapons/missile.h"
#include "weapons/missile_manager.h"
#include "weapons/rocket.h"
#include "weapons/rocket_manager.h"

namespace weapons_test {
namespace {

// Covers two weapons that fire salvos at the targets around the player: rockets fly straight and
// blast, missiles home in and drop. Both fixtures buy their weapon once the run has started. Their
// Salvo sets a tiny cooldown for one frame to set off a salvo, then a huge one, so the shots still
// to come leave over the next frames without a second salvo starting. The tests step time and read
// heading, target, height and health.
class RocketTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    StartRun();
    rockets = static_cast<RocketManager*>(roster().rocketManager);
    rockets->LevelUp();  // bought
  }
  // One salvo of `count` on the next frame, and no other for a long while.
  void Salvo(int count) {
    rockets->currentStats.rocketCount = count;
    rockets->currentStats.cooldown = 0.01f;
    Step();
    rockets->currentStats.cooldown = 1000.0f;
  }
  RocketManager* rockets = nullptr;
};

TEST_F(RocketTest, SalvoGoesDownTheSortedListAndWrapsRound) {
  Target({5, 0, 0});
  Target({0, 0, 8});
  Target({-12, 0, 0});
  Salvo(5);
  StepSeconds(0.25f);
  const std::vector<Weapon*> out = Busy(*rockets);
  ASSERT_EQ(out.size(), 5u);
  // By distance the targets lie at 5, 8 and 12, so shots 0 to 4 take entries 0, 1, 2, 0, 1: right,
  // ahead, left, right, ahead.
  const Vector3 expected[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  for (std::size_t i = 0; i < out.size(); ++i)
    EXPECT_LT(Vector3::Distance(out[i]->tr->forward(), expected[i]), 0.05f) << "rocket " << i;
}

TEST_F(RocketTest, NoTargetInRangeFiresNothingAndTheTimerRunsOn) {
  Target({0, 0, 25});
  rockets->currentStats.cooldown = 0.5f;
  StepSeconds(1.0f);
  EXPECT_TRUE(Busy(*rockets).empty());
  // A reset at the 0.5 s cooldown would leave t at about 0.5 by now.
  EXPECT_GT(rockets->t, 0.9f) << "not reset without a target";
}

TEST_F(RocketTest, FliesLevelAndAMissExplodesAfterThreeSecondsFortyFiveUnitsOut) {
  Target({0, 3, 10});  // above the rocket's path: aimed at the point below it, never touched
  Salvo(1);
  ASSERT_EQ(Busy(*rockets).size(), 1u);
  auto* r = static_cast<Rocket*>(Busy(*rockets)[0]);
  const Vector3 start = r->tr->position();
  EXPECT_NEAR(r->tr->forward().y, 0.0f, 1e-4f);
  StepSeconds(2.9f);
  EXPECT_TRUE(r->fly);
  StepSeconds(0.2f);
  EXPECT_FALSE(r->fly);
  // The rocket has stopped, so the distance is the whole flight: 3 s at 15 units a second.
  EXPECT_NEAR(Vector3::Distance(r->tr->position(), start), 45.0f, 0.6f);
  StepSeconds(1.1f);
  EXPECT_FALSE(r->gameObject()->activeSelf()) << "home a second after the blast";
}

TEST_F(RocketTest, AHitHurtsTheTargetTwiceAndItsNeighbourOnce) {
  Enemy* struck = Target({0, 0, 6}, 1000);
  // 1.2 to the side is clear of the rocket's path, and it is about 1.44 from the struck target, so
  // the blast alone reaches it.
  Enemy* beside = Target({1.2f, 0, 6.8f}, 1000);
  // Straight behind the struck target: a rocket that flew on after its first hit would touch it.
  Enemy* outside = Target({0, 0, 9.5f}, 1000);
  const int dmg = rockets->currentStats.damage;
  Salvo(1);
  StepSeconds(1.0f);
  EXPECT_EQ(struck->currentHealth(), 1000 - 2 * dmg) << "the hit and the blast";
  EXPECT_EQ(beside->currentHealth(), 1000 - dmg) << "within 2 units of the blast";
  EXPECT_EQ(outside->currentHealth(), 1000);
}

class MissileTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    StartRun();
    missiles = static_cast<MissileManager*>(roster().missileManager);
    missiles->LevelUp();
  }
  void Salvo(int count) {
    missiles->currentStats.missileCount = count;
    missiles->currentStats.cooldown = 0.01f;
    Step();
    missiles->currentStats.cooldown = 1000.0f;
  }
  // Follows the order of Busy, which the salvo tests compare as the order of launch.
  std::vector<Damageable*> TargetsOfFlight() const {
    std::vector<Damageable*> out;
    for (Weapon* w : Busy(*missiles)) out.push_back(static_cast<Missile*>(w)->target);
    return out;
  }
  MissileManager* missiles = nullptr;
};

TEST_F(MissileTest, SalvoStartsAtTheSecondNearestAndWraps) {
  Damageable* a = Target({2, 0, 0})->damageableComponent();
  Damageable* b = Target({0, 0, -4})->damageableComponent();
  Damageable* c = Target({-6, 0, 0})->damageableComponent();
  Salvo(4);
  StepSeconds(0.18f);
  // The targets lie at 2, 4 and 6. Shot i takes entry (i + 1) % 3, which gives 1, 2, 0, 1.
  EXPECT_EQ(TargetsOfFlight(), (std::vector<Damageable*>{b, c, a, b}));
}

TEST_F(MissileTest, OneTargetTakesTheWholeSalvo) {
  Damageable* only = Target({0, 0, 5})->damageableComponent();
  Salvo(3);
  StepSeconds(0.12f);
  // With one entry the start at index 1 wraps to 0 straight away.
  EXPECT_EQ(TargetsOfFlight(), (std::vector<Damageable*>{only, only, only}));
}

TEST_F(MissileTest, ArrivesByTheLaunchDistanceDropsAndIsHomeTwoSecondsLater) {
  Enemy* target = Target({0, 0, 7.9f}, 1000);
  Salvo(1);
  ASSERT_EQ(Busy(*missiles).size(), 1u);
  auto* m = static_cast<Missile*>(Busy(*missiles)[0]);
  StepSeconds(0.5f);
  EXPECT_FALSE(m->deactivateStarted);
  EXPECT_GT(m->tr->position().y, 1.0f) << "on its arc";
  StepSeconds(0.6f);
  EXPECT_TRUE(m->deactivateStarted) << "a launch 8 units off ends in about a second";
  EXPECT_EQ(target->currentHealth(), 1000 - missiles->currentStats.damage) << "one hit, then it drops";
  // 2.1 s after the launch the missile has lain for about a second, half of its delay.
  StepSeconds(1.0f);
  EXPECT_TRUE(m->gameObject()->activeSelf());
  EXPECT_NEAR(m->tr->position().y, 0.0f, 0.05f) << "dropped to the ground";
  // Brings the total to 3.2 s, past the end of a delay that began near 1 s; a delay begun anew by
  // a later contact could still be running.
  StepSeconds(1.1f);
  EXPECT_FALSE(m->gameObject()->activeSelf()) << "a contact while it lay there did not restart the delay";
}

}  // namespace
}  // namespace weapons_test
