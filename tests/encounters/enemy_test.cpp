// The chase, the strikes, hits and death, the gem drop and the return to the pool.
#include "horde_fixture.h"

#include "platform/animation/animator.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/collider.h"

namespace horde_test {
namespace {

// Takes enemies through one life on the bare horde scene: the chase, the strike, the hit, the
// death and the way back to the pool. A test spawns with SpawnEnemy, advances whole 1/60 s frames
// with Step, then reads the enemy, the player, the controller's lists or the pool. The player
// stands at the origin, so the z of an enemy placed on that axis is its distance. SpawnEnemy
// replaces the fixture's pool on each call, so `pool` belongs to the latest enemy alone.
class EnemyTest : public HordeTest {};

// Exactly 30 units still counts as far, while 29.9 hands the movement to the navigation agent. One
// sliding frame at speed 3 covers 0.05 units, so the first enemy ends at 29.95.
TEST_F(EnemyTest, SlidesStraightFromThirtyUnitsAndSteersCloser) {
  Enemy* far = SpawnEnemy({0, 0, 30.0f});
  Step();
  EXPECT_FALSE(far->agentSteering());
  EXPECT_NEAR(far->tr->position().z, 30.0f - 3.0f * kFrame, 1e-4f) << "slides at move speed";
  EXPECT_FLOAT_EQ(far->tr->position().x, 0.0f);

  Enemy* near = SpawnEnemy({0, 0, 29.9f});
  Step();
  EXPECT_TRUE(near->agentSteering());
  EXPECT_TRUE(near->agent->enabled());
  EXPECT_TRUE(near->agent->hasPath());
  EXPECT_FLOAT_EQ(near->agent->speed, 3.0f);
  // Pushed back out, the chase switches its agent off and slides again.
  near->tr->SetPosition({0, 0, 40});
  Step();
  EXPECT_FALSE(near->agentSteering());
  EXPECT_FALSE(near->agent->enabled());
  EXPECT_NEAR(near->tr->position().z, 40.0f - 3.0f * kFrame, 1e-4f);
}

// Unlike an enemy pushed back out after steering, this one has not yet been close, so its agent
// stays enabled although the slide moves it.
TEST_F(EnemyTest, AFarSpawnKeepsItsAgentOnUntilItHasOnceComeClose) {
  Enemy* e = SpawnEnemy({0, 0, 60.0f});
  // Activation switches the agent on without touching `comps`: the first
  // far frame only switches it off if the chase had turned it on before.
  EXPECT_TRUE(e->agent->enabled());
  Step();
  EXPECT_TRUE(e->agent->enabled());
  EXPECT_LT(e->tr->position().z, 60.0f) << "it still slides straight";
}

// The 0.49 s interval lies between 29 frames (0.483 s) and 30 frames (0.5 s), so float rounding
// cannot decide which frame strikes. Each strike takes 7 health: 100, 93, 86, 79.
TEST_F(EnemyTest, StrikesOnTheFirstFrameInReachThenStrictlyAfterEachInterval) {
  // Standing still in reach: speed tiny, reach 3, interval 0.49 s.
  Enemy* e = SpawnEnemy({0, 0, 2.0f}, EnemyJson(20, 7, 0.49f, 0.0001f, 3.0f));
  Step();
  EXPECT_EQ(player->health, 93);
  Step(29);
  EXPECT_EQ(player->health, 93);
  Step();
  EXPECT_EQ(player->health, 86);
  // Out of reach the timer runs on: coming back after a long while strikes at once.
  e->tr->SetPosition({0, 0, 10});
  // One second out of reach exceeds the interval, which leaves the next strike due as soon as the
  // enemy is back.
  Step(60);
  EXPECT_EQ(player->health, 86);
  e->tr->SetPosition({0, 0, 2});
  Step();
  EXPECT_EQ(player->health, 79);
}

// 20 - 5 leaves 15, and a hit of 15 then lands on exactly zero, which must already count as dead.
// The indicator's index moves once per accepted hit, so it also shows that the third hit was
// dropped.
TEST_F(EnemyTest, HitsShowTheirNumberAndExactlyZeroHealthKills) {
  Enemy* e = SpawnEnemy({0, 0, 10}, EnemyJson(20));
  const int shownBefore = indicator->index;
  e->damageableComponent()->GetDamage(5, false, HitSources::Source::Kunai);
  EXPECT_EQ(e->currentHealth(), 15);
  EXPECT_EQ(indicator->index, shownBefore + 1);
  e->damageableComponent()->GetDamage(15, false, HitSources::Source::Kunai);
  EXPECT_TRUE(e->dead());
  EXPECT_EQ(e->currentHealth(), 0);
  e->damageableComponent()->GetDamage(5, false, HitSources::Source::Kunai);
  EXPECT_EQ(indicator->index, shownBefore + 2) << "a hit on a dead enemy is ignored";
}

// The kill does its bookkeeping within the damage call: the lists, the collider and the gem are
// checked before another frame runs. Only the shrinking and the return to the pool need time.
TEST_F(EnemyTest, DeathDropsTheGemCountsTheKillAndReturnsToThePoolAfterThreeSeconds) {
  Enemy* e = SpawnEnemy({3, 0, 10}, EnemyJson(10));
  Experience* gem = e->reservedGem();
  ASSERT_NE(gem, nullptr);
  EXPECT_FALSE(gem->gameObject()->activeSelf()) << "carried hidden";
  EXPECT_EQ(gm->aliveEnemies.size(), 1u);
  const Vector3 where = e->tr->position();

  e->damageableComponent()->GetDamage(50, false, HitSources::Source::Kunai);
  EXPECT_EQ(gm->killCount, 1);
  EXPECT_TRUE(gm->aliveEnemies.empty());
  EXPECT_TRUE(pool->activeEnemies.empty());
  EXPECT_FALSE(e->col->enabled());
  EXPECT_TRUE(e->animator->GetBool("Dead"));
  EXPECT_GE(e->animator->GetFloat("DeadBlend"), 0.0f);
  EXPECT_LE(e->animator->GetFloat("DeadBlend"), 5.0f);
  ASSERT_EQ(gm->activeXPList.size(), 1u);
  EXPECT_EQ(gm->activeXPList[0], gem);
  EXPECT_TRUE(gem->gameObject()->activeSelf());
  // The gem must leave its carrier's hierarchy, or it would shrink and be hidden together with the
  // dead enemy.
  EXPECT_EQ(gem->tr->parent(), gm->activeXP);
  EXPECT_NEAR(Vector3::Distance(gem->tr->position(), where), 0.0f, 1e-4f);

  StepSeconds(2.9f);
  EXPECT_TRUE(pool->availableEnemies.empty());
  EXPECT_TRUE(e->gameObject()->activeSelf());
  EXPECT_LT(e->tr->localScale.y, 0.01f) << "shrunk away after its death pose";
  // 174 frames have run and 12 more make 3.1 s, so the two checks sit on either side of the
  // three-second return.
  StepSeconds(0.2f);
  ASSERT_EQ(pool->availableEnemies.size(), 1u);
  EXPECT_FALSE(e->gameObject()->activeSelf());

  // The next life starts full size, with a fresh gem from the pool.
  e = pool->GetEnemy();
  e->Activate();
  EXPECT_FLOAT_EQ(e->tr->localScale.y, 1.0f);
  EXPECT_EQ(e->currentHealth(), 10);
  EXPECT_NE(e->reservedGem(), gem) << "the dropped gem is still lying in the level";
}

// The gem is reserved during activation, so the pooled one has to be listed before the enemy is
// spawned. The second enemy then finds the list empty and must still get a gem of its own.
TEST_F(EnemyTest, ActivationReusesThePooledGemFirstAndCreatesOneOnlyWhenThePoolIsEmpty) {
  Experience* pooled = Experience::CreateCopy(*world, gm->experienceTemplate, gm->deactiveXP);
  gm->deactiveXPList.push_back(pooled);
  Enemy* e = SpawnEnemy({0, 0, 10});
  EXPECT_EQ(e->reservedGem(), pooled);
  EXPECT_TRUE(gm->deactiveXPList.empty());
  EXPECT_EQ(pooled->tr->parent(), e->tr);
  Enemy* other = SpawnEnemy({0, 0, 12});
  EXPECT_NE(other->reservedGem(), nullptr);
  EXPECT_NE(other->reservedGem(), pooled);
}

TEST_F(EnemyTest, PauseFreezesAndThePlayersDeathLeavesThemIdleAndAnimated) {
  Enemy* e = SpawnEnemy({0, 0, 10});
  gm->Pause(true);
  EXPECT_FALSE(e->animator->enabled());
  EXPECT_FALSE(e->agent->enabled());
  const Vector3 before = e->tr->position();
  Step(30);
  EXPECT_EQ(e->tr->position(), before);
  gm->Pause(false);
  EXPECT_TRUE(e->animator->enabled());
  EXPECT_TRUE(e->agent->enabled());

  // With false as the second argument the animator keeps running to show the idle pose, while the
  // agent stops as in an ordinary pause.
  e->Pause(true, false);
  EXPECT_TRUE(e->animator->enabled());
  EXPECT_TRUE(e->animator->GetBool("Idle"));
  EXPECT_FALSE(e->agent->enabled());
}

// Slow time adds up: two hits give 2 x 0.25 = 0.5 s at speed 3 instead of 6. Starting at 50 keeps
// the enemy beyond 30 units throughout, where it slides straight and one frame's travel can be
// checked exactly.
TEST_F(EnemyTest, SlowingHitsHalveTheSpeedForAQuarterSecondEach) {
  Enemy* e = SpawnEnemy({0, 0, 50}, EnemyJson(100, 1, 1.0f, 6.0f));
  e->GetDamage(1, true);
  e->GetDamage(1, true);  // 0.5 s in all
  Step();
  EXPECT_NEAR(e->tr->position().z, 50.0f - 3.0f * kFrame, 1e-4f);
  // With the frame before it this makes 34 frames, about 0.57 s, just past the end of the slow
  // time.
  StepSeconds(0.55f);
  const float z = e->tr->position().z;
  Step();
  EXPECT_NEAR(e->tr->position().z, z - 6.0f * kFrame, 1e-4f);
}

}  // namespace
}  // namespace horde_test
