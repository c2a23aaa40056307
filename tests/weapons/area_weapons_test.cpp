// The force field and the flame: their size, the ticks counted by each
// target, a target killed inside, a volume switched off with targets
// inside, and the flame's roaming.
#include "weapons_fixture.h"

#include "platform/physics/sphere_collider.h"
#include "weapons/flamethrower.h"
#include "weapons/flamethrower_manager.h"
#include "weapons/sumo.h"
#include "weapons/sumo_manager.h"

namespace weapons_test {
namespace {

// Each test starts with a run in progress and with the field and the flame not yet bought. The
// weapon objects are reached through their managers' pref, so a test can raise the manager and
// read the result on the object.
class AreaWeaponsTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    StartRun();
    // StartRun buys the kunai, so the switch-off has to come after it.
    roster().kunaiManager->gameObject()->SetActive(false);  // only the areas hurt here
    sumoM = static_cast<SumoManager*>(roster().sumoManager);
    flameM = static_cast<FlamethrowerManager*>(roster().flamethrowerManager);
    sumo = static_cast<Sumo*>(sumoM->pref);
    flame = static_cast<Flamethrower*>(flameM->pref);
  }
  void TearDown() override {
    // The tests point these slots at modules on their own stack. Those are gone when TearDown
    // runs, so the pointers are dropped before the base class takes the scene apart.
    roster().range = roster().attackSpeed = nullptr;
    WeaponsTest::TearDown();
  }
  SumoManager* sumoM = nullptr;
  FlamethrowerManager* flameM = nullptr;
  Sumo* sumo = nullptr;
  Flamethrower* flame = nullptr;
};

TEST_F(AreaWeaponsTest, TheFieldIsSizedByItsRowAndTheRangeBonus) {
  // The rows are set before the purchase, because LevelUp is what brings a row into force.
  sumoM->levelStats[0].radius = 1.5f;
  sumoM->levelStats[1].radius = 2.5f;
  sumoM->LevelUp();  // buys it
  EXPECT_TRUE(sumo->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(sumo->col->radius, sumo->baseRadius * 1.5f);
  EXPECT_EQ(sumo->pivot->localScale, Vector3(1.5f, 1.5f, 1.5f));
  FixedModule range;
  range.currentStat = 20;
  roster().range = &range;
  roster().RefreshStats();
  // Measured in world space, where the row and the bonus multiply: 1.5 * 1.2 = 1.8 times
  // baseRadius.
  EXPECT_FLOAT_EQ(sumo->col->WorldShape().radius, sumo->baseRadius * 1.5f * 1.2f);
  sumoM->LevelUp();
  EXPECT_FLOAT_EQ(sumo->col->radius, sumo->baseRadius * 2.5f) << "a level-up resizes at once";
}

// Evolving an area puts on its evolved body (the Fortress Field, the Blue
// Inferno) in place of the normal one, shown and sized by the evolved row.
TEST_F(AreaWeaponsTest, EvolvingTheFieldOrTheFlameShowsItsEvolvedBody) {
  struct Case { Manager* manager; Weapon* area; WeaponManager::Weapons kind; };
  for (const Case& c : {Case{sumoM, sumo, WeaponManager::Weapons::Sumo},
                        Case{flameM, flame, WeaponManager::Weapons::Flamethrower}}) {
    SCOPED_TRACE(c.area->gameObject()->name);
    ASSERT_NE(c.area->normal, nullptr);
    ASSERT_NE(c.area->evolved, nullptr);
    // The first of the five calls buys the weapon at level 0 and the other four bring it to level
    // 4, the last level before evolution.
    LevelUp(c.manager, 5);
    EXPECT_TRUE(c.area->normal->activeSelf());
    EXPECT_FALSE(c.area->evolved->activeSelf());
    // Without this the next LevelUp would leave the weapon at its top level.
    roster().MakeEvolveable(c.kind);
    c.manager->LevelUp();
    ASSERT_TRUE(c.manager->evolved);
    EXPECT_TRUE(c.area->gameObject()->activeInHierarchy());
    EXPECT_FALSE(c.area->normal->activeSelf());
    EXPECT_TRUE(c.area->evolved->activeSelf());
  }
  EXPECT_FLOAT_EQ(sumo->col->radius, sumo->baseRadius * sumoM->levelStats[5].radius);
}

TEST_F(AreaWeaponsTest, TargetsInsideTickOncePerPeriodAndStopWhenKilledOrOut) {
  sumoM->levelStats[0].radius = 2.0f;
  sumoM->levelStats[0].cooldown = 0.5f;
  sumoM->LevelUp();
  const int dmg = sumoM->currentStats.damage;
  Enemy* inside = Target({1, 0, 0}, 1000);
  Enemy* outside = Target({0, 0, 6}, 1000);
  // Periods end at 0.5 s and 1.0 s, and a third would need 1.5 s, so the extra 0.02 s only makes
  // room for the second tick.
  StepSeconds(1.02f);
  EXPECT_EQ(inside->currentHealth(), 1000 - 2 * dmg) << "0.5 s period: two ticks in a second";
  EXPECT_EQ(outside->currentHealth(), 1000);
  EXPECT_EQ(HitSources::Dealt(HitSources::Source::Sumo), 2L * dmg);

  FixedModule attack;
  attack.currentStat = 50;
  // 50 percent off the 0.5 s period gives 0.25 s.
  roster().attackSpeed = &attack;
  roster().RefreshStats();
  EXPECT_FLOAT_EQ(sumoM->currentStats.cooldown, 0.25f);

  // One point of health, so the first tick kills it, and 0.3 s is longer than the new period. It
  // dies without ever moving out, so the flag has to be cleared by the death.
  Enemy* doomed = Target({-1, 0, 0}, 1);
  StepSeconds(0.3f);
  EXPECT_FALSE(doomed->gameObject()->GetComponent<Damageable>()->insideSumo) << "killed inside: out of the field";
  inside->tr->SetPosition({0, 0, 8});
  // Physics needs a few frames to notice the exit, so the health is read after them. The full
  // second that follows would hold four ticks at 0.25 s.
  StepSeconds(0.1f);
  const int left = inside->currentHealth();
  StepSeconds(1.0f);
  EXPECT_EQ(inside->currentHealth(), left) << "no ticks once it has left";
}

TEST_F(AreaWeaponsTest, AnAreaSwitchedOffWithTargetsInsideLetsThemGo) {
  sumoM->LevelUp();
  flameM->LevelUp();
  flameM->currentStats.radius = 3.0f;
  flame->Activate();
  // A single point at the player's own position keeps the flame from roaming away from the target.
  flame->wanderPoints = {Vector3{0, 0, 0}};
  // Enough health to survive both areas: the flags must fall because of the switch-off, not
  // because the target died.
  Enemy* e = Target({0.5f, 0, 0.5f}, 100000);
  StepSeconds(0.5f);
  auto* d = e->gameObject()->GetComponent<Damageable>();
  // Both flags must be up first, or the checks at the end would also pass for a target that was
  // never inside.
  ASSERT_TRUE(d->insideSumo);
  ASSERT_TRUE(d->insideFlamethrower);
  roster().gameObject()->SetActive(false);  // as at a win: the field goes with the roster
  flame->gameObject()->SetActive(false);
  EXPECT_FALSE(d->insideSumo) << "no exit contact comes from a volume switched off";
  EXPECT_FALSE(d->insideFlamethrower);
}

TEST_F(AreaWeaponsTest, TheFlameRoamsBetweenItsPointsAndIgnoresTheModules) {
  flameM->levelStats[0].radius = 2.0f;
  flameM->levelStats[1].radius = 3.0f;
  flameM->LevelUp();
  flame->wanderPoints = {Vector3{3, 0, 0}, Vector3{-3, 0, 0}};
  // Frames until the flame takes its next point; its position then.
  auto untilNextPoint = [&](int& frames) {
    const int from = flame->wanderIndex;
    for (frames = 0; flame->wanderIndex == from && frames < 600; ++frames) Step();
    return flame->tr->position();
  };
  int frames = 0;
  EXPECT_NEAR(untilNextPoint(frames).x, 3.0f, 0.1f);
  EXPECT_NEAR(static_cast<float>(frames) * kFrame, 0.6f, 0.05f) << "3 units at 5 a second";
  // At 5 units a second this covers the first 3 of the 6 units back, so the next count measures
  // just the remaining 3. It also gives the flame time to turn.
  StepSeconds(0.6f);
  EXPECT_LT(flame->tr->forward().x, -0.9f) << "turned towards the far end";
  EXPECT_NEAR(untilNextPoint(frames).x, -3.0f, 0.1f);
  EXPECT_NEAR(static_cast<float>(frames) * kFrame, 0.6f, 0.05f) << "the other 3 of the 6 back";
  EXPECT_EQ(flame->wanderIndex, 0);

  FixedModule attack, range;
  attack.currentStat = 50;
  range.currentStat = 50;
  roster().attackSpeed = &attack;
  roster().range = &range;
  // Read before the refresh: an attack-speed bonus of 50 would have halved it, and the range bonus
  // would have made the scale 1.5.
  const float period = flameM->currentStats.cooldown;
  roster().RefreshStats();
  EXPECT_FLOAT_EQ(flameM->currentStats.cooldown, period);
  EXPECT_EQ(flame->tr->localScale, Vector3(1, 1, 1));
  flameM->LevelUp();
  // The flame takes the row's radius as it stands, while the field multiplies it by baseRadius.
  EXPECT_FLOAT_EQ(flame->col->radius, 3.0f);
  EXPECT_EQ(flame->canvas->localScale, Vector3(3, 3, 3));

  flame->wanderPoints = {Vector3{0, 0, 2}};
  // The list now has one entry, so the index goes back to 0 to stay inside it.
  flame->wanderIndex = 0;
  // Wander points are offsets from the player: {0, 0, 2} becomes {10, 0, 2} once the player stands
  // at x 10. From about x -3 that is some 13 units, or 2.6 s at 5 a second, hence the 3 s.
  scene.player->tr->SetPosition({10, 0, 0});
  StepSeconds(3.0f);
  EXPECT_NEAR((flame->tr->position() - Vector3{10, 0, 2}).magnitude(), 0.0f, 0.1f) << "one point: it settles there";
}

}  // namespace
}  // namespace weapons_test
