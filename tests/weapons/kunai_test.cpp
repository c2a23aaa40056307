// The kunai: salvo shapes, flight, hits and a short pool.
#include "weapons_fixture.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "weapons/kunai.h"
#include "weapons/kunai_manager.h"

namespace weapons_test {
namespace {

class KunaiTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    StartRun();
    k = static_cast<KunaiManager*>(roster().kunaiManager);
  }
  // The yaw of each kunai in flight, in throw order (thrown ones leave the
  // front of the idle list, so the pool order is the throw order).
  std::vector<float> Yaws() const {
    std::vector<float> out;
    for (Weapon* w : Busy(*k)) {
      float y = w->tr->eulerAngles().y;
      if (y > 180.0f) y -= 360.0f;
      out.push_back(std::round(y));
    }
    return out;
  }
  // Fires one salvo of `count` now and no other for a long while.
  void Salvo(int count) {
    k->currentStats.kunaiCount = count;
    k->currentStats.cooldown = 0.01f;
    Step();
    k->currentStats.cooldown = 1000.0f;
  }
  KunaiManager* k = nullptr;
};

TEST_F(KunaiTest, SalvoFansTenDegreesApartFromTheRightOneTenthOfASecondApart) {
  struct Case {
    int count;
    std::vector<float> yaws;
  } cases[] = {
      {1, {0}},
      {2, {10, 0, -10}},
      {3, {10, 0, -10}},
      {4, {20, 10, 0, -10, -20}},
  };
  for (const Case& c : cases) {
    Salvo(c.count);
    EXPECT_EQ(Busy(*k).size(), 1u) << "the first throw at once";
    StepSeconds(0.1f * static_cast<float>(c.yaws.size()));
    EXPECT_EQ(Yaws(), c.yaws) << "kunaiCount " << c.count;
    StepSeconds(3.5f);  // all home again
    EXPECT_TRUE(Busy(*k).empty());
  }
}

TEST_F(KunaiTest, ShortPoolThrowsWhatItHasOrNothing) {
  std::vector<Weapon*> spare(k->prefs.begin() + 4, k->prefs.end());
  k->prefs.resize(4);
  Salvo(4);  // needs five: four go, the salvo ends without the fifth
  StepSeconds(0.6f);
  EXPECT_EQ(Yaws(), (std::vector<float>{20, 10, 0, -10}));
  StepSeconds(3.5f);
  k->prefs.resize(2);
  Salvo(3);  // fewer idle than kunaiCount: nothing at all
  StepSeconds(0.5f);
  EXPECT_TRUE(Busy(*k).empty());
  k->prefs.insert(k->prefs.end(), spare.begin(), spare.end());
}

TEST_F(KunaiTest, FliesFifteenUnitsASecondForThreeSecondsAndStandsWhilePaused) {
  Salvo(1);
  ASSERT_EQ(Busy(*k).size(), 1u);
  Kunai* kunai = static_cast<Kunai*>(Busy(*k)[0]);
  const Vector3 start = kunai->tr->position();
  StepSeconds(1.0f);
  EXPECT_NEAR(kunai->tr->position().z - start.z, 15.0f, 0.3f);
  scene.gameManager->Pause(true);
  StepSeconds(1.0f);
  EXPECT_NEAR(kunai->tr->position().z - start.z, 15.0f, 0.3f) << "paused: it stands";
  scene.gameManager->Pause(false);
  StepSeconds(1.9f);
  EXPECT_TRUE(kunai->fly);
  StepSeconds(0.2f);
  EXPECT_FALSE(kunai->fly);
  EXPECT_FALSE(kunai->gameObject()->activeSelf());
  EXPECT_EQ(kunai->tr->parent(), k->tr) << "home under its manager";
}

TEST_F(KunaiTest, PassesThroughAndHurtsEveryTargetInItsWayOnce) {
  Enemy* targets[] = {Target({0, 0, 5}, 1000), Target({0, 0, 10}, 1000), Target({0, 0, 20}, 1000)};
  Salvo(1);
  StepSeconds(2.0f);
  for (Enemy* e : targets) EXPECT_EQ(e->currentHealth(), 1000 - k->currentStats.damage);
}

}  // namespace
}  // namespace weapons_test
