// Gem looks, the flight to the player and its pauses, and the pool cycle.
#include "horde_fixture.h"

namespace horde_test {
namespace {

// Takes experience gems through their whole cycle: dropped on the ground, collected, flown to the
// player, paid out and put back into the pool. LyingGem hands a test a gem that already counts in
// gm->activeXPList; Collect starts the flight, and Step runs the frames in which it moves. Results
// are read from player->xp and the two gem lists on gm, which the fixture rebuilds for each test.
class GemTest : public HordeTest {
 protected:
  Experience* LyingGem(float value, Vector3 where) {
    Experience* g = Experience::CreateCopy(*world, gm->experienceTemplate, nullptr);
    g->Init(value, nullptr);
    g->tr->SetPosition(where);
    g->Drop();
    return g;
  }
  // Returns the index of the one look that is switched on, -1 for none and -2 for several. No case
  // expects -2, so two looks at once fail the comparison.
  static int ShownLook(const Experience* g) {
    int shown = -1, count = 0;
    for (int i = 0; i < 5; ++i)
      if (g->xpList[static_cast<size_t>(i)]->activeSelf()) {
        shown = i;
        ++count;
      }
    return count > 1 ? -2 : shown;
  }
};

TEST_F(GemTest, TheLookFollowsTheValue) {
  struct Case {
    float value;
    int look;  // -1: none
  } cases[] = {{0.5f, -1}, {1.0f, 0}, {1.99f, 0}, {2.0f, 1}, {3.0f, 2}, {4.99f, 3}, {5.0f, 4}, {7.0f, 4}};
  // The look is the whole part of the value less one, capped at 4: 4.99 gives 3, 7 gives 4, and
  // 0.5 gives -1.
  for (const Case& c : cases) EXPECT_EQ(ShownLook(LyingGem(c.value, {})), c.look) << c.value;
}

TEST_F(GemTest, FliesAwayUpAndIntoThePlayerThenPaysOutAndReturnsToThePool) {
  Experience* g = LyingGem(3.0f, {0, 0, 5});
  ASSERT_EQ(gm->activeXPList.size(), 1u);
  Step();
  EXPECT_TRUE(g->asleep()) << "a lying gem has nothing to do each frame";
  g->Collect();
  EXPECT_FALSE(g->asleep());
  EXPECT_TRUE(gm->activeXPList.empty());
  EXPECT_EQ(g->midPos, Vector3(0, 2, 13)) << "eight beyond the gem, away from the player, two up";
  Step(10);
  EXPECT_GT(g->tr->position().z, 5.0f) << "swings away first";
  EXPECT_GT(g->tr->position().y, 0.0f);
  Step(24);  // 34 frames x 1.8 / 60 > 1
  EXPECT_FLOAT_EQ(player->xp, 3.0f);
  EXPECT_FALSE(g->gameObject()->activeSelf());
  ASSERT_EQ(gm->deactiveXPList.size(), 1u);
  EXPECT_EQ(gm->deactiveXPList[0], g);
  EXPECT_EQ(g->tr->parent(), gm->deactiveXP);
}

TEST_F(GemTest, ASubUnitGemIsInvisibleButStillPays) {
  Experience* g = LyingGem(0.5f, {0, 0, 2});
  g->Collect();
  Step(40);
  EXPECT_FLOAT_EQ(player->xp, 0.5f);
}

TEST_F(GemTest, AFlightHangsWhileTheRunStandsAndASecondContactChangesNothing) {
  Experience* g = LyingGem(1.0f, {0, 0, 5});
  g->Collect();
  Step(5);
  const float t = g->t;
  const Vector3 mid = g->midPos;
  gm->pause = true;
  const Vector3 hang = g->tr->position();
  Step(60);
  EXPECT_EQ(g->tr->position(), hang);
  EXPECT_FLOAT_EQ(g->t, t);
  gm->pause = false;
  // The player moves aside so that a second Collect would arrive at a different midPos if it
  // planned the flight again.
  player->tr->SetPosition({3, 0, 0});
  g->Collect();
  EXPECT_EQ(g->midPos, mid);
  Step(40);
  EXPECT_FLOAT_EQ(player->xp, 1.0f);
}

TEST_F(GemTest, AGemAtThePlayerRisesAndComesBackDown) {
  Experience* g = LyingGem(1.0f, {0, 0, 0});
  g->Collect();
  // Gem and player share one point, so there is no direction away: dir is zero and only the lift
  // of two remains in midPos.
  EXPECT_EQ(g->dir, Vector3{});
  EXPECT_EQ(g->midPos, Vector3(0, 2, 0));
  Step(40);
  EXPECT_FLOAT_EQ(player->xp, 1.0f);
}

TEST_F(GemTest, ThePlayersPickupVolumeCollectsOnContact) {
  auto* range = player->gameObject()->AddComponent<SphereCollider>();
  range->isTrigger = true;
  range->radius = 3.0f;
  Experience* near = LyingGem(1.0f, {0, 0, 2.5f});
  Experience* far = LyingGem(1.0f, {0, 0, 8.0f});
  Step(2);
  EXPECT_TRUE(near->collected);
  EXPECT_FALSE(far->collected);
}

TEST_F(GemTest, ThirtyDeathsOnATenGemPoolGrowItInOneBatchAndEveryGemComesBack) {
  gm->xPCurve1 = Curve::Constant(1000.0f);  // no level-up pauses the flights
  player->Init();
  for (int i = 0; i < 10; ++i) gm->deactiveXPList.push_back(Experience::CreateCopy(*world, gm->experienceTemplate, gm->deactiveXP));
  std::vector<std::unique_ptr<EnemyTypeClass>> pools;
  for (int i = 0; i < 30; ++i) {
    Enemy* e = SpawnEnemy({static_cast<float>(i % 6), 0, 4.0f + static_cast<float>(i / 6)}, EnemyJson(1));
    // SpawnEnemy replaces the pool member on each call, while the enemy was initialised with a
    // pointer to it, so every pool is kept here until the test ends.
    pools.push_back(std::move(pool));
    e->GetDamage(5, false);
  }
  // The eleventh enemy found the pool empty: one batch of kPoolTopUp gems was
  // built, not one gem per later kill.
  const std::size_t gems = 10 + Experience::kPoolTopUp;
  EXPECT_EQ(gm->activeXPList.size(), 30u);
  EXPECT_EQ(gm->deactiveXPList.size() + gm->activeXPList.size(), gems);
  gm->CollectAllXPs();
  Step(60);
  EXPECT_EQ(gm->deactiveXPList.size(), gems);
  // Thirty enemies, each at the inline template's default xpValue of 2.
  EXPECT_FLOAT_EQ(player->xp, 60.0f);
}

}  // namespace
}  // namespace horde_test
