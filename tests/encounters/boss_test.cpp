// The boss: its arrival and arena, the fans and streams, the projectiles'
// pool and bounce, damage numbers, and what its death leaves behind.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "encounter_fixture.h"
#include "platform/animation/animator.h"
#include "platform/render/visual.h"

namespace horde_test {
namespace {

class BossTest : public EncounterTest {
 protected:
  // One shot a frame, read as the angle from the player's direction.
  std::vector<float> FanAngles(Boss* b, int frames) {
    std::vector<float> angles;
    for (int i = 0; i < frames; ++i) {
      // The direction is read before Step because StartRoutine has already thrown the first shot
      // by the time this is called. Rounding to whole degrees lets the caller compare the list
      // exactly.
      const Vector3 toPlayer = (player->tr->position() - b->tr->position()).normalized();
      angles.push_back(std::round(Yaw(toPlayer, b->lastThrowDirection())));
      Step();
    }
    return angles;
  }
  // Signed angle in degrees from a to b about the vertical, ignoring height. Clockwise seen from
  // above is positive: from +z (0, 0, 1) to +x (1, 0, 0) it is atan2(1, 0), or 90.
  static float Yaw(Vector3 a, Vector3 b) {
    return std::atan2(a.z * b.x - a.x * b.z, a.x * b.x + a.z * b.z) * Mathf::Rad2Deg;
  }
};

// Keeps the order of activeWalls, which is the order of laying; the tests below rely on it to pick
// out the first blocks and to walk round the ring.
std::vector<Vector3> WallPositions(const GameManager& gm) {
  std::vector<Vector3> out;
  for (Wall* w : gm.activeWalls) out.push_back(w->tr->position());
  return out;
}

TEST_F(BossTest, ASquareArenaOfTwentyIsLaidOutOneIndexThenEightAFrame) {
  Boss* b = ArriveBoss();
  const Vector3 c = b->tr->position();
  EXPECT_EQ(c, Vector3(0, 0, 10)) << "ten units along world forward from the player";
  EXPECT_TRUE(spawner->bossTime);
  // The routine runs at once up to its first wait: index 0 is the first frame's batch.
  std::vector<std::size_t> counts{gm->activeWalls.size()};
  for (int i = 0; i < 4; ++i) {
    Step();
    counts.push_back(gm->activeWalls.size());
  }
  // Each index lays one block on each of the four sides. Index 0 gives 4, two batches of eight
  // indices add 32 each for 36 and 68, and the three indices left of twenty add the last 12.
  EXPECT_EQ(counts, (std::vector<std::size_t>{4, 36, 68, 80, 80}));
  EXPECT_FALSE(b->fighting()) << "the 0.25 s wait follows the last batch";
  EXPECT_FALSE(b->col->enabled());
  EXPECT_FALSE(b->body->activeSelf());

  // A square from -10 to 10 has 21 whole cells along each side, and counting the shared corners
  // once leaves 4 * 21 - 4 = 80. So 80 distinct cells on the edge mean no gap and no doubled
  // corner.
  std::set<std::pair<int, int>> cells;
  for (Vector3 p : WallPositions(*gm)) {
    EXPECT_FLOAT_EQ(p.y, c.y);
    const float dx = p.x - c.x, dz = p.z - c.z;
    EXPECT_TRUE(std::fabs(std::fabs(dx) - 10.0f) < 1e-4f || std::fabs(std::fabs(dz) - 10.0f) < 1e-4f)
        << "on the square's edge: " << dx << ", " << dz;
    cells.insert({static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dz))});
  }
  EXPECT_EQ(cells.size(), 80u) << "every block on its own cell";
  for (int sx : {-10, 10})
    for (int sz : {-10, 10}) EXPECT_EQ(cells.count({sx, sz}), 1u) << "corner " << sx << ", " << sz;
  // The first index: each side starts at its own corner.
  const std::vector<Vector3> all = WallPositions(*gm);
  const std::vector<Vector3> first(all.begin(), all.begin() + 4);
  EXPECT_EQ(first[0], c + Vector3(-10, 0, -10));
  EXPECT_EQ(first[1], c + Vector3(-10, 0, 10));
  EXPECT_EQ(first[2], c + Vector3(10, 0, 10));
  EXPECT_EQ(first[3], c + Vector3(10, 0, -10));

  // Longer than the 0.25 s wait, after which the body and the collider come on together with the
  // fight.
  StepSeconds(0.3f);
  EXPECT_TRUE(b->fighting());
  EXPECT_TRUE(b->col->enabled());
  EXPECT_TRUE(b->body->activeSelf());
  EXPECT_TRUE(b->animator->GetBool("Idle"));
}

TEST_F(BossTest, ARingOfTwentyHasEightyBlocksFourAndAHalfDegreesApart) {
  Boss* b = ArriveBoss(BossJson(R"("arenaType": "Circle")"));
  const Vector3 c = b->tr->position();
  std::vector<std::size_t> counts{gm->activeWalls.size()};
  for (int i = 0; i < 11; ++i) {
    Step();
    counts.push_back(gm->activeWalls.size());
  }
  // One block at once, then eight a frame: nine full batches reach 73 and the tenth has only 7
  // left. The repeated 80 shows that laying stops there.
  EXPECT_EQ(counts, (std::vector<std::size_t>{1, 9, 17, 25, 33, 41, 49, 57, 65, 73, 80, 80}));
  const std::vector<Vector3> ring = WallPositions(*gm);
  ASSERT_EQ(ring.size(), 80u);
  EXPECT_NEAR(ring[0].x - c.x, 0.0f, 1e-4f);
  EXPECT_NEAR(ring[0].z - c.z, 10.0f, 1e-4f) << "the first block straight ahead along +z";
  EXPECT_GT(ring[1].x, c.x) << "then clockwise seen from above";
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Vector3 d = ring[i] - c;
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), 10.0f, 1e-3f);
    // The modulo pairs the last block with the first, so the closing gap is checked as well: 80
    // gaps of 4.5 degrees make the full 360.
    const Vector3 n = ring[(i + 1) % ring.size()] - c;
    EXPECT_NEAR(Yaw(Vector3(d.x, 0, d.z), Vector3(n.x, 0, n.z)), 4.5f, 1e-2f);
    EXPECT_EQ(gm->activeWalls[i]->tr->rotation(), Quaternion::identity()) << "blocks are never turned";
  }
  // After the ring: one more frame, then the 0.25 s wait.
  StepSeconds(0.2f);
  EXPECT_FALSE(b->fighting());
  StepSeconds(0.1f);
  EXPECT_TRUE(b->fighting());
}

TEST_F(BossTest, ArrivalKillsTheHordeSwitchesCameraAndBarAndShowsTheMarker) {
  EnemyTypeClass horde;
  horde.max = 5;
  for (int i = 0; i < 5; ++i) {
    // The pool is filled by hand, without the spawner, so exactly five enemies are alive when the
    // boss arrives.
    Enemy* e = CreateEnemy(*world, Reader(EnemyJson()), nullptr);
    e->Init(&horde);
    horde.availableEnemies.push_back(e);
  }
  for (int i = 0; i < 5; ++i) {
    Enemy* e = horde.GetEnemy();
    e->tr->SetPosition({static_cast<float>(i) * 3.0f, 0, -8});
    e->Activate();
  }
  ASSERT_EQ(gm->aliveEnemies.size(), 5u);
  ArriveBoss(BossJson(R"("arenaType": "Circle")"));
  EXPECT_EQ(gm->aliveEnemies.size(), 4u) << "one in the first frame";
  Step();
  EXPECT_EQ(gm->aliveEnemies.size(), 2u) << "then two a frame";
  Step();
  EXPECT_TRUE(gm->aliveEnemies.empty());
  EXPECT_FALSE(gm->normalCam->gameObject()->activeSelf());
  EXPECT_TRUE(gm->bossCam->gameObject()->activeSelf());
  EXPECT_FALSE(ui->playerBar->activeSelf());
  EXPECT_TRUE(ui->bossBar->activeSelf());
  BossSpawnPoint* marker = BossSpawnPoint::scr;
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->spawnPoint->activeSelf());
  EXPECT_TRUE(marker->arena->activeSelf());
  EXPECT_EQ(marker->tr->position(), Vector3(0, 0, 10));
  EXPECT_EQ(marker->arenaRect1->shape, Shape::Disc) << "a ring arena's floor is a disc";
  // The disc's size is its diameter, twice the 10 units between the centre and the blocks.
  EXPECT_FLOAT_EQ(marker->arenaRect1->size.x, 20.0f);
}

TEST_F(BossTest, AFanThrowsFifteenDegreesApartOneShotAFrameAndAnEvenCountRoundsUp) {
  // Both counts must give two shots on either side of the centre one, so bulletCount 4 also throws
  // five.
  for (int count : {5, 4}) {
    Boss* b = ArriveBoss(BossJson("\"bulletCount\": " + std::to_string(count)));
    UntilFighting(b);
    // Taken before the attack starts, as the first shot leaves the pool inside StartRoutine
    // itself.
    const std::size_t rest = b->throwables.size();
    b->StartRoutine(b->AttackRoutine(0));
    EXPECT_EQ(FanAngles(b, 5), (std::vector<float>{-30, -15, 0, 15, 30})) << "bulletCount " << count;
    EXPECT_EQ(b->throwables.size(), rest - 5);
    Step(3);
    EXPECT_EQ(b->throwables.size(), rest - 5) << "and no more";
    // The boss is killed and given 20 frames so that the second pass does not start with the first
    // one's arena; the death test below finds its walls gone after 12.
    b->Die();
    Step(20);
  }
}

TEST_F(BossTest, AStreamAimsEachShotAtThePlayerOfThatMoment) {
  Boss* b = ArriveBoss(BossJson(R"("bulletCount": 3)"));
  UntilFighting(b);
  const std::size_t rest = b->throwables.size();
  const Vector3 spots[] = {{0, 0, 0}, {6, 0, 2}, {-5, 0, 1}};
  std::vector<Vector3> aims;
  b->StartRoutine(b->AttackRoutine(1));
  // The first shot is out as soon as the routine starts. For each later one the player moves
  // first, then 0.2 s must pass without a throw, and the further 0.07 s carries the time past 0.25
  // s.
  for (int shot = 0; shot < 3; ++shot) {
    aims.push_back(b->lastThrowDirection());
    EXPECT_EQ(b->throwables.size(), rest - 1 - shot);
    if (shot == 2) break;
    player->tr->SetPosition(spots[shot + 1]);
    StepSeconds(0.2f);
    EXPECT_EQ(b->throwables.size(), rest - 1 - shot) << "not before 0.25 s";
    StepSeconds(0.07f);
  }
  for (int shot = 0; shot < 3; ++shot) {
    // For the second shot the boss at (0, 0, 10) and the player at (6, 0, 2) give (6, 0, -8),
    // normalised to (0.6, 0, -0.8). The boss's present position is used for all three shots, which
    // is right only while it stands still during the stream.
    const Vector3 want = (spots[shot] - b->tr->position()).normalized();
    EXPECT_NEAR(Vector3::Distance(aims[shot], want), 0.0f, 1e-3f) << "shot " << shot;
  }
}

TEST_F(BossTest, AnEmptyPoolEndsTheAttackAndThrownShotsComeBackAfterTheirLifeTime) {
  Boss* b = ArriveBoss(BossJson(R"("poolCount": 3, "bulletLifeTime": 1)"));
  UntilFighting(b);
  // Compared with the count after the attack, so routines that were already running do not matter.
  const std::size_t routines = world->runningRoutines();
  b->StartRoutine(b->AttackRoutine(0));
  Step(4);
  EXPECT_TRUE(b->throwables.empty()) << "three fly";
  EXPECT_EQ(world->runningRoutines(), routines) << "and the attack has ended";
  // A stream with nothing at rest throws nothing.
  b->StartRoutine(b->AttackRoutine(1));
  EXPECT_TRUE(b->throwables.empty());
  // Past the 1 s life time of all three shots. A shot at rest is inactive and is a child of the
  // boss again.
  StepSeconds(1.1f);
  EXPECT_EQ(b->throwables.size(), 3u);
  for (Throwable* t : b->throwables) {
    EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_EQ(t->tr->parent(), b->tr);
  }
}

TEST_F(BossTest, AProjectileBouncesOffAWallAtMostOncePerGuard) {
  // The boss is built without an arrival and switched on by hand, so no arena walls stand near the
  // two placed here. OnTriggerEnter is called directly, which fixes the moment of each contact.
  Boss* b = MakeBoss();
  b->gameObject()->SetActive(true);
  Wall* a = Wall::Build(*world, nullptr, gm->wallTemplate);
  Wall* c = Wall::Build(*world, nullptr, gm->wallTemplate);
  a->tr->SetPosition({5, 0, 0});
  c->tr->SetPosition({5, 0, 0.8f});
  Throwable* t = b->throwables.front();
  t->Throw(b, Vector3(0, 1, 0), Vector3(1, 0, 0));
  // Replaces the starting place that Throw gave it, so the flight begins well short of the walls
  // at x = 5.
  t->tr->SetPosition({0, 1, 0});
  StepSeconds(0.2f);  // the guard counts from the throw, too
  Collider* wallA = a->gameObject()->GetComponent<Collider>();
  Collider* wallC = c->gameObject()->GetComponent<Collider>();
  t->tr->SetPosition({4.0f, 1, 0});
  t->OnTriggerEnter(*wallA);
  EXPECT_NEAR(t->tr->forward().x, -1.0f, 1e-4f) << "reflected off the wall's face";
  // The normal's sign does not affect the bounce, since d - 2(d.n)n is the same for n and -n: with
  // d = (1, 0, 0) and n = (1, 0, 0) it gives (-1, 0, 0).
  EXPECT_NEAR(t->lastWallNormal().x, 1.0f, 1e-4f);
  // Two neighbouring blocks can be entered almost together. Without the guard this second contact
  // would flip x again and send the projectile on through the wall.
  t->OnTriggerEnter(*wallC);
  EXPECT_NEAR(t->tr->forward().x, -1.0f, 1e-4f) << "the second wall within 0.15 s does not bounce it back";
  StepSeconds(0.2f);
  t->tr->SetPosition({4.0f, 1, 0.8f});
  t->OnTriggerEnter(*wallC);
  EXPECT_NEAR(t->tr->forward().x, 1.0f, 1e-4f) << "after the guard it bounces again";
}

TEST_F(BossTest, InTheArenaAProjectileComesBackOffTheWall) {
  Boss* b = ArriveBoss(BossJson(R"("bulletSpeed": 10, "bulletLifeTime": 3)"));
  UntilFighting(b);
  player->tr->SetPosition({30, 0, 10});  // out of the way
  Throwable* t = b->throwables.front();
  t->Throw(b, Vector3::zero(), Vector3(-1, 0, 0));
  // At speed 10 the wall ten units away is about one second off, which leaves enough of the 3 s
  // life time for the way back.
  t->tr->SetPosition({0, 1, 10});
  float nearest = 0.0f;
  for (int i = 0; i < 150; ++i) {
    Step();
    // Keeps the lowest x reached, so the turning point is still known after the projectile has
    // flown back.
    nearest = std::min(nearest, t->tr->position().x);
  }
  EXPECT_GT(nearest, -10.0f) << "it turned at the wall at x = -10";
  EXPECT_GT(t->tr->position().x, -5.0f) << "and flew back";
  EXPECT_GT(t->tr->forward().x, 0.9f);
}

TEST_F(BossTest, NonLethalHitsShowOneSummedNumberEveryThirdOfASecond) {
  Boss* b = ArriveBoss();
  UntilFighting(b);
  const int shown = indicator->index;
  b->damageableComponent()->GetDamage(100, true, HitSources::Source::Kunai);
  b->damageableComponent()->GetDamage(40, false, HitSources::Source::Kunai);
  // The hits add up to 140, which takes the boss from 1000 to 860; health drops at once and only
  // the number waits.
  EXPECT_EQ(b->health, 860);
  EXPECT_EQ(indicator->index, shown) << "no number for the hit itself";
  StepSeconds(0.35f);
  EXPECT_EQ(indicator->index, shown + 1) << "one number for both";
  EXPECT_EQ(b->pendingNumber(), 0);
  // A second interval without a hit must add nothing, which shows that the sum was cleared once it
  // was displayed.
  StepSeconds(0.35f);
  EXPECT_EQ(indicator->index, shown + 1);
  // 900 is more than the 860 left, so this hit kills, and its number is expected at once without
  // another wait.
  b->damageableComponent()->GetDamage(900, false, HitSources::Source::Kunai);
  EXPECT_TRUE(b->dead());
  EXPECT_EQ(indicator->index, shown + 2) << "the killing hit shows its own amount";
}

TEST_F(BossTest, DeathBeforeTheFinishDropsPickupsSendsTheGemAndRestoresTheView) {
  spawner->finishAt = 900;
  // One second short of finishAt puts this death on the early side; the next test sets the clock
  // to exactly 900, which already counts as the finish.
  gm->gameTime = 899.0f;
  Boss* b = ArriveBoss();
  UntilFighting(b);
  Experience* gem = b->reservedGem();
  b->damageableComponent()->GetDamage(5000, false, HitSources::Source::Kunai);
  EXPECT_FALSE(spawner->bossTime);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_TRUE(gm->aliveBosses.empty());
  EXPECT_EQ(gm->killCount, 1);
  EXPECT_TRUE(b->magnet()->lying());
  EXPECT_TRUE(b->healthPickup()->lying());
  EXPECT_TRUE(b->chest()->lying());
  for (Collectable* drop : {static_cast<Collectable*>(b->magnet()), static_cast<Collectable*>(b->healthPickup())}) {
    const Vector3 d = drop->tr->position() - b->tr->position();
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), 2.0f, 1e-3f) << "two units from the boss";
    EXPECT_NEAR(drop->tr->position().y, 0.0f, 1e-3f) << "on the ground";
  }
  EXPECT_TRUE(gem->collected) << "the gem flies straight to the player";
  EXPECT_TRUE(gm->normalCam->gameObject()->activeSelf());
  EXPECT_TRUE(ui->playerBar->activeSelf());
  EXPECT_FALSE(BossSpawnPoint::scr->arena->activeSelf());
  // The blocks are given several frames to go, so code that runs right after a boss's death must
  // not count on activeWalls being empty.
  Step(12);
  EXPECT_TRUE(gm->activeWalls.empty()) << "the arena is removed";
}

TEST_F(BossTest, DeathAtTheFinishDropsNothingAndKeepsTheBossView) {
  spawner->finishAt = 900;
  gm->gameTime = 900.0f;
  Boss* b = ArriveBoss();
  UntilFighting(b);
  Experience* gem = b->reservedGem();
  b->damageableComponent()->GetDamage(5000, false, HitSources::Source::Kunai);
  EXPECT_FALSE(spawner->bossTime) << "the clock runs on toward the win";
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_FALSE(b->magnet()->lying());
  EXPECT_FALSE(b->healthPickup()->lying());
  EXPECT_FALSE(b->chest()->lying());
  EXPECT_FALSE(gem->collected);
  EXPECT_FALSE(gem->gameObject()->activeSelf());
  EXPECT_TRUE(gm->bossCam->gameObject()->activeSelf());
  EXPECT_TRUE(ui->playerBar->activeSelf()) << "the bar comes back either way";
}

TEST_F(BossTest, WallsHurtAndSlowAndAVanishedWallIsNoLongerTouched) {
  Boss* b = ArriveBoss();
  UntilFighting(b);
  player->tr->SetPosition({-10, 0, 5});  // inside the left side's blocks
  const int before = player->health;
  StepSeconds(1.0f);
  EXPECT_LT(player->health, before);
  EXPECT_EQ((before - player->health) % 4, 0) << "wall damage in ticks of 4";
  // At least four ticks in the second, so 16 or more health lost.
  EXPECT_GE((before - player->health) / 4, 4);
  b->damageableComponent()->GetDamage(5000, false, HitSources::Source::Kunai);
  Step(15);
  ASSERT_TRUE(gm->activeWalls.empty());
  // Read only after the walls have gone, so damage from the frames of their removal is not
  // counted. The player has not moved out of the blocks, so contact must end with the wall itself.
  const int after = player->health;
  StepSeconds(1.0f);
  EXPECT_EQ(player->health, after) << "the arena is gone: no exit event came, yet nothing is touched";
}

}  // namespace
}  // namespace horde_test
