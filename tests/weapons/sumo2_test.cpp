// Sumo2: the volley's directions, a short pool, the hop, the slide, the
// shrink and the way home, hits through the targets' routing.
#include "weapons_fixture.h"

#include <cmath>

#include "weapons/sumo2.h"
#include "weapons/sumo2_manager.h"

namespace weapons_test {
namespace {

// Checks the pooled sumo bodies through one throw: the volley's fan, the hop, the slide, the
// shrink and the return to the manager. SetUp writes a known first row and then buys the weapon;
// Volley forces one throw, and the tests step through time and read the bodies that are out. Times
// count from the throw: the hop takes a third of a second, the slide lasts lifeTime, and the body
// is home one second after the slide ends.
class Sumo2Test : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    StartRun();
    roster().kunaiManager->gameObject()->SetActive(false);  // only the bodies hurt here
    s = static_cast<Sumo2Manager*>(roster().sumo2Manager);
    s->levelStats[0].sumo2Count = 4;
    s->levelStats[0].lifeTime = 1.0f;
    s->levelStats[0].cooldown = 1000.0f;
    s->LevelUp();  // buys it
  }
  void Volley() {
    // 2000 is past the cooldown of 1000 set in SetUp, so the next step throws. The timer then
    // restarts from 0, and the few seconds a test runs can't bring a second volley.
    s->t = 2000.0f;
    Step();
  }
  Sumo2Manager* s = nullptr;
};

TEST_F(Sumo2Test, AVolleyGoesRoundTheCircleFromThePlayersFacing) {
  scene.player->tr->SetEulerAngles({0, 0, 0});  // facing north (+z)
  Volley();
  const std::vector<Weapon*> out = Busy(*s);
  ASSERT_EQ(out.size(), 4u);
  // The hop ends at 0.333 s, so at most a few hundredths of a unit of slide are included; the
  // tolerance of 0.15 covers them.
  StepSeconds(0.34f);  // the hop is over: 5 units out
  // Body i is turned 90 * i degrees clockwise from the facing: north, east, south, west.
  const Vector3 expected[] = {{0, 0, 5}, {5, 0, 0}, {0, 0, -5}, {-5, 0, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    const Vector3 p = out[i]->tr->position();
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
    EXPECT_NEAR((Vector3{p.x, 0, p.z} - expected[i]).magnitude(), 0.0f, 0.15f) << i;
  }
}

TEST_F(Sumo2Test, TooFewIdleBodiesThrowNoneUntilTheNextCooldown) {
  // Three idle bodies are one short of the four a volley needs.
  while (static_cast<int>(s->prefs.size()) > 3) {
    auto* b = static_cast<Sumo2*>(s->prefs.back());
    s->prefs.pop_back();
    b->gameObject()->SetActive(true);  // out, as if still sliding
  }
  Volley();
  EXPECT_EQ(s->prefs.size(), 3u);
  EXPECT_FLOAT_EQ(s->t, 0.0f) << "the cooldown restarted all the same";
}

TEST_F(Sumo2Test, HopsPeaksSlidesShrinksAndIsHomeOneSecondAfterTheSlide) {
  scene.player->tr->SetEulerAngles({0, 90, 0});  // facing east
  // On the slide's path: the body lands at x = 5 and slides to 11, passing 8 half way.
  Enemy* onPath = Target({8, 0, 0}, 1000);
  Volley();
  auto* b = static_cast<Sumo2*>(Busy(*s)[0]);
  StepSeconds(1.0f / 6.0f);
  EXPECT_NEAR(b->tr->position().y, 2.5f, 0.1f) << "the arc peaks half way";
  // The extra 0.02 s carries the body past the landing, with about 0.12 unit of slide already
  // done. The slide measured from `landed` is therefore near 5.88, inside the tolerance of 0.25.
  StepSeconds(1.0f / 6.0f + 0.02f);
  const float landed = b->tr->position().x;
  EXPECT_NEAR(landed, 5.0f, 0.15f);
  StepSeconds(1.0f);
  EXPECT_FALSE(b->isThrowed);
  EXPECT_NEAR(b->tr->position().x - landed, 6.0f, 0.25f) << "6 units a second for lifeTime 1";
  EXPECT_EQ(onPath->currentHealth(), 1000 - s->currentStats.damage) << "crossed once: one hit";
  StepSeconds(0.3f);
  EXPECT_LT(b->tr->localScale.x, 0.05f) << "shrunk away within a quarter second";
  EXPECT_TRUE(b->gameObject()->activeSelf());
  // Now about 1.07 s after the slide's end, just over the second the way home takes.
  StepSeconds(0.75f);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(b->tr->parent(), s->tr);
  EXPECT_EQ(b->tr->localScale, Vector3(1, 1, 1));
}

TEST_F(Sumo2Test, TheRangeBonusOutlastsTheBodiesTripsHome) {
  roster().range->LevelUp();  // buys it
  roster().RefreshStats();
  const Vector3 bonus = s->increasedScale;
  ASSERT_GT(bonus.x, 1.0f);
  for (int volley = 0; volley < 2; ++volley) {
    Volley();
    const std::vector<Weapon*> out = Busy(*s);
    ASSERT_FALSE(out.empty());
    for (Weapon* b : out) EXPECT_EQ(b->tr->localScale, bonus) << "volley " << volley << " thrown at the bonus scale";
    StepSeconds(1.0f / 3.0f + s->currentStats.lifeTime + 1.1f);  // hop, slide, shrink, home
    for (Weapon* b : out) {
      EXPECT_FALSE(b->gameObject()->activeSelf());
      EXPECT_EQ(b->tr->localScale, bonus) << "volley " << volley << " came home at the bonus scale";
    }
  }
}

}  // namespace
}  // namespace weapons_test
