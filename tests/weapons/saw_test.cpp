// The saw: the ring's shape and turn, the blades' spin, pause, the range
// bonus and hits per entry.
#include "weapons_fixture.h"

#include <cmath>

#include "weapons/saw.h"
#include "weapons/saw_manager.h"
#include "world/spinner.h"

namespace weapons_test {
namespace {

// Checks the ring of saw blades around the player: its shape and turn, the blades' own spin, their
// growth and their hits. SetUp fills row 0 with three blades, radius 2 and 180 degrees a second
// before LevelUp puts it into play, and switches the kunai off so that lost health comes from the
// saw. Shown keeps the pool order, which is also the order round the ring, and Bearing gives a
// blade's place on it. The tests compare these before and after stepping the world.
class SawTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    StartRun();
    s = static_cast<SawManager*>(roster().sawManager);
    s->levelStats[0].sawCount = 3;
    s->levelStats[0].range = 2.0f;
    s->levelStats[0].rotationSpeed = 180.0f;
    s->LevelUp();  // buys it
    roster().kunaiManager->gameObject()->SetActive(false);  // only the saw hurts here
  }
  std::vector<Saw*> Shown() const {
    std::vector<Saw*> out;
    for (Weapon* w : s->allPrefs)
      if (w->gameObject()->activeSelf()) out.push_back(static_cast<Saw*>(w));
    return out;
  }
  // Yaw of a blade around the player, degrees in [0, 360).
  float Bearing(const Saw* b) const {
    const Vector3 d = b->tr->position() - scene.player->tr->position();
    float a = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    return a < 0 ? a + 360.0f : a;
  }
  SawManager* s = nullptr;
};

TEST_F(SawTest, BladesStandEvenlyOnTheRingAndTheSetTurnsAtItsSpeed) {
  const std::vector<Saw*> blades = Shown();
  ASSERT_EQ(blades.size(), 3u);
  const float first = Bearing(blades[0]);
  for (std::size_t i = 0; i < blades.size(); ++i) {
    EXPECT_NEAR((blades[i]->tr->position() - scene.player->tr->position()).magnitude(), 2.0f, 1e-3f);
    // The differences are wrapped into [0, 360): a blade at 80 with the first at 320 gives -240,
    // which becomes 120.
    EXPECT_NEAR(std::fmod(Bearing(blades[i]) - first + 360.0f, 360.0f), 120.0f * static_cast<float>(i), 0.05f);
    for (Spinner* sp : blades[i]->animators) EXPECT_FLOAT_EQ(sp->speed, 2.0f) << "180 deg/s spins at twice the pace";
  }
  StepSeconds(0.5f);
  EXPECT_NEAR(std::fmod(Bearing(blades[0]) - first + 360.0f, 360.0f), 90.0f, 1.5f) << "half a second at 180 deg/s";
}

TEST_F(SawTest, PauseStopsTheSetAndTheSpinTogether) {
  Saw* blade = Shown()[0];
  // Read before the pause with no frame between, so even the first paused frame may not turn the
  // ring.
  const float before = Bearing(blade);
  scene.gameManager->Pause(true);
  StepSeconds(0.5f);
  EXPECT_NEAR(Bearing(blade), before, 1e-3f);
  EXPECT_TRUE(s->pause);
  for (Spinner* sp : blade->animators) EXPECT_FALSE(sp->enabled());
  scene.gameManager->Pause(false);
  // The spinners are switched back on during a running frame, so one has to pass before they are
  // checked.
  Step();
  for (Spinner* sp : blade->animators) EXPECT_TRUE(sp->enabled());
  EXPECT_NE(Bearing(blade), before);
}

TEST_F(SawTest, RangeGrowsTheBladesNotTheOrbitAndAttackSpeedDoesNothing) {
  FixedModule range, attack;
  range.currentStat = 50;
  attack.currentStat = 50;
  roster().range = &range;
  roster().attackSpeed = &attack;
  roster().RefreshStats();
  for (Weapon* w : s->allPrefs) EXPECT_EQ(w->tr->localScale, Vector3(1.5f, 1.5f, 1.5f));
  // A range bonus applied to the orbit would put the blades at 2 * 1.5 = 3.
  for (Saw* b : Shown())
    EXPECT_NEAR((b->tr->position() - scene.player->tr->position()).magnitude(), 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(s->currentStats.rotationSpeed, 180.0f);
  // Both modules are locals and must not stay in the roster after this test.
  roster().range = roster().attackSpeed = nullptr;
}

TEST_F(SawTest, EachEntryIsOneHitAndLevelUpsAddBlades) {
  // Only the stats in play change; the LevelUp below loads row 1 and its own speed.
  s->currentStats.rotationSpeed = 0.0f;  // the ring stands, so contacts are only those we make
  Saw* blade = Shown()[0];
  Enemy* e = Target(blade->tr->position() + Vector3{0, 0, 5}, 1000);
  Step(2);
  EXPECT_EQ(e->currentHealth(), 1000);
  for (int pass = 1; pass <= 2; ++pass) {
    // The target stays inside the blade for three frames and still loses one hit. Moving it 5
    // units away ends the contact, so the next pass counts as a new entry.
    e->tr->SetPosition(blade->tr->position());
    Step(3);
    e->tr->SetPosition(blade->tr->position() + Vector3{0, 0, 5});
    Step(3);
    EXPECT_EQ(e->currentHealth(), 1000 - pass * s->currentStats.damage) << "one hit per entry";
  }
  EXPECT_EQ(HitSources::Dealt(HitSources::Source::Saw), 2L * s->currentStats.damage);
  // The row is edited before the rise, since LevelUp reads it to place the blades.
  s->levelStats[1].sawCount = 5;
  s->LevelUp();
  EXPECT_EQ(Shown().size(), 5u);
}

TEST_F(SawTest, NoModulePairsWithTheSawSoItEvolvesByItselfAtTheTop) {
  // The purchase was level 0, so four rises reach the top and the next call evolves.
  LevelUp(s, 4);
  ASSERT_TRUE(s->max);
  s->LevelUp();
  EXPECT_TRUE(s->evolved);
  EXPECT_EQ(s->currentStats.sawCount, s->levelStats[5].sawCount);
  EXPECT_EQ(Shown().size(), static_cast<std::size_t>(s->levelStats[5].sawCount)) << "the blades re-placed for row 5";
  for (Weapon* w : s->allPrefs) EXPECT_TRUE(w->evolved->activeSelf());
}

}  // namespace
}  // namespace weapons_test
