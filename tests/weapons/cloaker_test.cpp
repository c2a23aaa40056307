// The cloaker: the 10-unit search, the chain of strikes by nearness, a lone
// target struck again, and a pool that is all out.
#include "weapons_fixture.h"

#include "weapons/cloaker.h"
#include "weapons/cloaker_manager.h"
#include "world/burst.h"

namespace weapons_test {
namespace {

// Buys a cloaker with known numbers and follows its blades through the attack timer, the busy list
// and the targets' health. Row 0 is filled in before LevelUp puts it into play; later changes go
// straight to currentStats. The timer counts up, a launch sets it back to 0, and it runs on while
// there is no target or no idle blade. A launched blade leaves the idle list and returns under its
// manager after its last strike.
class CloakerTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    StartRun();
    c = static_cast<CloakerManager*>(roster().cloakerManager);
    c->levelStats[0].cooldown = 1.0f;
    c->levelStats[0].hitCount = 3;
    c->levelStats[0].jumpRange = 4.0f;
    c->LevelUp();  // buys it
    roster().kunaiManager->gameObject()->SetActive(false);  // only the cloaker strikes here
  }
  CloakerManager* c = nullptr;
};

TEST_F(CloakerTest, WaitsForATargetWithinTenThenStrikesAtOnce) {
  Enemy* far = Target({0, 0, 12}, 1000);
  StepSeconds(2.0f);
  EXPECT_TRUE(Busy(*c).empty()) << "nobody within 10";
  EXPECT_GT(c->attackTimer, 1.0f) << "the timer keeps running";
  far->tr->SetPosition({0, 0, 6});
  Step(2);
  ASSERT_EQ(Busy(*c).size(), 1u) << "launched on the first frame the target is in reach";
  // The first of the two frames launches and zeroes the timer, the second adds one frame to it.
  EXPECT_FLOAT_EQ(c->attackTimer, kFrame);
  StepSeconds(0.6f);  // 6 units at 15 a second
  EXPECT_EQ(far->currentHealth(), 1000 - 3 * c->currentStats.damage) << "alone in reach: struck three times";
}

TEST_F(CloakerTest, ChainsThroughTheTargetsByNearnessFromEachStrike) {
  Enemy* a = Target({0, 0, 3}, 1000);
  Enemy* b = Target({0, 0, 6}, 1000);   // 3 from a
  Enemy* d = Target({0, 0, 8}, 1000);   // 2 from b, 5 from a
  // It is about 9.5 from the player, so the 10-unit search does find it; only the 4-unit jump
  // leaves it out.
  Enemy* out = Target({-9, 0, 3}, 1000);  // 9 from a: beyond the jump
  c->attackTimer = 2.0f;
  Step();
  ASSERT_EQ(Busy(*c).size(), 1u);
  auto* blade = static_cast<Cloaker*>(Busy(*c)[0]);
  EXPECT_EQ(blade->target, a->gameObject()->GetComponent<Damageable>()) << "the nearest first";
  StepSeconds(0.21f);  // 3 units
  EXPECT_EQ(a->currentHealth(), 1000 - c->currentStats.damage);
  EXPECT_EQ(blade->target, b->gameObject()->GetComponent<Damageable>());
  EXPECT_TRUE(blade->particles[0]->playing) << "level index 0 plays the first strike effect";
  StepSeconds(0.5f);
  EXPECT_EQ(b->currentHealth(), 1000 - c->currentStats.damage);
  EXPECT_EQ(d->currentHealth(), 1000 - c->currentStats.damage);
  EXPECT_EQ(out->currentHealth(), 1000);
  EXPECT_EQ(blade->hitCount, 3);
  EXPECT_FALSE(blade->attack) << "three strikes, then it fades";
  // Ends about 0.96 s after the launch, just before the 1 s cooldown would send out another blade
  // and fill Busy again.
  StepSeconds(0.25f);
  EXPECT_TRUE(Busy(*c).empty()) << "home 0.2 s later";
  EXPECT_EQ(blade->tr->parent(), c->tr);
}

// Each layout on the line north of the player (jump 4, three strikes):
// where the targets stand and how often each is struck by one chain.
TEST_F(CloakerTest, AChainStrikesTargetsItHasNotStruckBeforeAnyAgain) {
  struct Layout {
    const char* name;
    std::vector<float> z;     ///< each target's distance north
    std::vector<int> struck;  ///< strikes each takes
  };
  const Layout layouts[] = {
      {"the second's nearest is the first", {3, 5, 8}, {1, 1, 1}},
      {"four in reach: the three nearest by hops", {3, 4, 6, 7}, {1, 1, 1, 0}},
      {"two only: the first again", {3, 5}, {2, 1}},
      {"one only: three times", {3}, {3}},
  };
  for (const Layout& l : layouts) {
    std::vector<Enemy*> targets;
    for (float z : l.z) targets.push_back(Target({0, 0, z}, 1000));
    c->attackTimer = 2.0f;
    Step();
    ASSERT_EQ(Busy(*c).size(), 1u) << l.name;
    c->attackTimer = -1000.0f;  // one chain only
    StepSeconds(1.5f);
    for (std::size_t i = 0; i < targets.size(); ++i)
      EXPECT_EQ(targets[i]->currentHealth(), 1000 - l.struck[i] * c->currentStats.damage) << l.name << ", target " << i;
    StepSeconds(0.25f);
    EXPECT_TRUE(Busy(*c).empty()) << l.name;
    for (Enemy* e : targets) e->gameObject()->SetActive(false);
  }
}

TEST_F(CloakerTest, NoLaunchWhileEveryBladeIsOutAndAttackSpeedShortensTheWait) {
  Target({0, 0, 9}, 100000);
  c->currentStats.cooldown = 0.05f;
  // One launch every 0.05 s empties the pool, with 0.2 s to spare: ten blades would need 0.5 s of
  // the 0.7 s.
  StepSeconds(0.05f * static_cast<float>(c->poolCount) + 0.2f);
  EXPECT_EQ(Busy(*c).size(), static_cast<std::size_t>(c->poolCount));
  EXPECT_TRUE(c->prefs.empty());
  const float timer = c->attackTimer;
  Step();
  EXPECT_GT(c->attackTimer, timer) << "nothing to launch: the timer runs on";
}

}  // namespace
}  // namespace weapons_test
