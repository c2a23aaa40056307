// The timetable, spawn placement, pool exhaustion and return, warnings and
// the starter gems.
#include "horde_fixture.h"

#include "app/allocation_counter.h"
#include "encounters/boss.h"

#include <cmath>

namespace horde_test {
namespace {

// Enemy1 templates come from the packaged content.
class SpawnTest : public HordeTest {
 protected:
  // The content root is set before the base fixture runs, so anything built or woken there already
  // reads the packaged content.
  void SetUp() override {
    Resources::SetRoot(SWARMFALL_CONTENT_DIR);
    HordeTest::SetUp();
  }

  // Adds a director to the test's world. Configure must come before the Step, because that frame
  // runs Start, which builds the pools from the timetable. A second call adds another director
  // beside the first, and both then run on the same gm.
  SpawnManager* Director(const std::string& spawnJson) {
    GameObject* level = world->CreateObject("Level");
    auto* s = level->AddComponent<SpawnManager>();
    s->Configure(Reader(spawnJson));
    Step();  // Start: pools, first schedule check
    return s;
  }

  // Advances game time with the frames, as the session controller does.
  void Play(float seconds) {
    // Adding a half rounds to the nearest whole frame, so a quotient just under a whole number
    // does not lose one: 0.4 s is 24 frames. The clock moves before each Step, so the frame
    // already sees its new time.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      gm->gameTime += kFrame;
      Step();
    }
  }
};

// The window has room for about 30 spawns (60 s at one every 2 s), so a pool of 50 cannot run dry
// and blur the counts.
constexpr const char* kOneWindow = R"({"finishAt": 900, "enemies": [{"type": "Enemy1", "max": 50,
  "lifeTimes": [{"lifeStart": 60, "lifeEnd": 120, "spawnTime": 2, "spawnRadius": 20}]}]})";

TEST_F(SpawnTest, AWindowSpawnsOnItsPeriodAfterTheFirstCheckInsideIt) {
  SpawnManager* s = Director(kOneWindow);
  EXPECT_EQ(s->enemyTypes[0].availableEnemies.size(), 50u) << "the pool is built before play";
  gm->gameTime = 59.5f;
  Play(0.4f);
  EXPECT_EQ(s->spawnedCount(), 0);
  Play(1.2f);  // the window opens at 60; the next once-a-second check lists it
  // The clock is at 61.1 here. The window may be listed by now, but its 2 s period has still to
  // run out before the first spawn.
  EXPECT_EQ(s->spawnedCount(), 0);
  Play(2.2f);
  EXPECT_GE(s->spawnedCount(), 1) << "about 2 s after the first check at or after 60";
  const int atFour = s->spawnedCount();
  Play(10.0f);
  EXPECT_NEAR(s->spawnedCount() - atFour, 5, 1);
  // Jumping to 119 and playing 1.5 s ends at 120.5, past the close of the window and past at least
  // one once-a-second check. The count is taken only then, as a spawn before 120 is still allowed.
  gm->gameTime = 119.0f;
  Play(1.5f);
  const int atEnd = s->spawnedCount();
  Play(10.0f);
  EXPECT_EQ(s->spawnedCount(), atEnd) << "nothing at 120 or later";
}

TEST_F(SpawnTest, ALevelsStrengthScalesItsEnemiesBossesAndSpawnRate) {
  const std::string timetable = R"("enemies": [{"type": "Enemy1", "max": 4,
    "lifeTimes": [{"lifeStart": 0, "lifeEnd": 900, "spawnTime": 2, "spawnRadius": 20}]}],
    "bosses": [{"type": "Boss1", "lifeStart": 800, "baseHealth": 1000}])";
  // The unscaled director stays in the world as the yardstick, so the expectations follow the
  // packaged templates instead of repeating their numbers.
  SpawnManager* plain = Director("{" + timetable + "}");
  const Enemy& p = *plain->enemyTypes[0].availableEnemies.front();
  const Boss& pb = *plain->bossTypes[0].b;
  SpawnManager* strong = Director(R"({"strength": {"health": 2.5, "damage": 2, "speed": 1.25, "bossHealth": 3,
    "density": 4}, )" + timetable + "}");
  for (const Enemy* e : strong->enemyTypes[0].availableEnemies) {
    EXPECT_EQ(e->baseHealth, static_cast<int>(std::lround(p.baseHealth * 2.5)));
    EXPECT_EQ(e->damage, p.damage * 2);
    EXPECT_FLOAT_EQ(e->moveSpeed, p.moveSpeed * 1.25f);
  }
  const Boss& b = *strong->bossTypes[0].b;
  EXPECT_EQ(b.baseHealth, 3000) << "the layout's own boss health, then the factor";
  EXPECT_EQ(b.health, 3000);
  EXPECT_EQ(b.damage, pb.damage * 2);
  EXPECT_EQ(b.wallDamage, pb.wallDamage * 2);
  // Density divides the period: 2 s / 4 = 0.5 s.
  EXPECT_FLOAT_EQ(strong->enemyTypes[0].lifeTimes[0].spawnTime, 0.5f);
  // Spawns fall at 0.5 and 1.0 s, and the third would come at 1.5 s. The plain director runs too,
  // but its 2 s period does not elapse, so the front of gm->aliveEnemies belongs to the strong
  // one.
  Play(1.2f);
  EXPECT_EQ(strong->spawnedCount(), 2) << "one every half second instead of every two";
  Enemy* first = gm->aliveEnemies.front();
  EXPECT_EQ(first->currentHealth(), first->baseHealth) << "spawned with the scaled health";
}

TEST_F(SpawnTest, TheOpeningHordeStrikesSofterAlongTheLevelsDamageRamp) {
  SpawnManager* s = Director(R"({"strength": {"damage": 4}, "damageRamp": [[0, 0.25], [100, 1]],
    "enemies": [{"type": "Enemy1", "max": 8,
    "lifeTimes": [{"lifeStart": 0, "lifeEnd": 900, "spawnTime": 50, "spawnRadius": 20}]}]})");
  const int full = s->enemyTypes[0].damage;
  ASSERT_GT(full, 4) << "the level's factor on the template's strike";
  s->CheckList();
  // The ramp is linear between its points and holds its last value: at 50 s, halfway, the factor
  // is 0.25 + 0.5 * 0.75 = 0.625, and at 400 s it is still 1.
  struct Case {
    float at;
    int damage;
  } cases[] = {{0.0f, static_cast<int>(std::lround(full * 0.25))},
               {50.0f, static_cast<int>(std::lround(full * 0.625))},
               {100.0f, full},
               {400.0f, full}};
  for (const Case& c : cases) {
    // The director's own clock is set and ActiveEnemy called directly. No frame runs in between,
    // so neither the spawn period nor an update of the clock from gm interferes.
    s->gameTime = c.at;
    s->ActiveEnemy(0, 0);
    EXPECT_EQ(s->enemyTypes[0].activeEnemies.back()->damage, c.damage) << "spawned at " << c.at << " s";
  }
  EXPECT_EQ(s->enemyTypes[0].activeEnemies.front()->damage, cases[0].damage)
      << "an early enemy keeps its softer strike while later ones come in at full";
}

TEST_F(SpawnTest, TwoInThreeSpawnAheadOfThePlayerAndEveryThirdAtAnyBearing) {
  SpawnManager* s = Director(kOneWindow);
  player->tr->SetEulerAngles({0, 90, 0});  // facing +x
  s->gameTime = 60.0f;  // the director's own copy, as its update takes it
  // Start made its first check at time 0, when this window was closed, so the list has to be built
  // again at 60 before a spawn is asked for.
  s->CheckList();
  int aheadOfThree = 0, behind = 0;
  for (int i = 1; i <= 30; ++i) {
    s->ActiveEnemy(0, 0);
    const Vector3 p = s->lastSpawnPosition();
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 20.0f, 1e-3f);
    // Vector3::Angle is unsigned, from 0 to 180, so a limit of 45 covers both sides of the facing
    // direction: a cone 90 degrees wide.
    const float angle = Vector3::Angle(Vector3(p.x, 0, p.z), Vector3::right());
    // The count starts at 1, so spawns 3, 6, 9 and so on are the free ones, ten of the thirty.
    if (i % 3 != 0) {
      EXPECT_LE(angle, 45.0f + 1e-3f) << "spawn " << i << " inside the cone ahead";
    } else {
      if (angle <= 45.0f) ++aheadOfThree;
      if (angle > 90.0f) ++behind;
    }
  }
  EXPECT_GT(behind, 0) << "every third spawn may come from behind";
  EXPECT_EQ(s->spawnedCount(), 30);
}

TEST_F(SpawnTest, AFullPoolSkipsSpawnsUntilAnEnemyReturnsThreeSecondsAfterItsDeath) {
  SpawnManager* s = Director(R"({"enemies": [{"type": "Enemy1", "max": 3,
    "lifeTimes": [{"lifeStart": 0, "lifeEnd": 900, "spawnTime": 0.25, "spawnRadius": 25}]}]})");
  EnemyTypeClass& type = s->enemyTypes[0];
  // At one spawn every 0.25 s the three slots are taken within the first second; without the
  // pool's limit, 3 s would bring about twelve enemies.
  Play(3.0f);
  EXPECT_EQ(s->spawnedCount(), 3);
  EXPECT_TRUE(type.availableEnemies.empty());
  EXPECT_EQ(type.activeEnemies.size(), 3u);
  EXPECT_EQ(gm->aliveEnemies.size(), 3u);

  Enemy* victim = gm->aliveEnemies.front();
  // The checks below fall 2.5 s and 3.5 s after this death, on either side of the 3 s return. The
  // period is short enough for the freed slot to be used again before the second one.
  victim->Die();
  Play(2.5f);
  EXPECT_EQ(s->spawnedCount(), 3) << "dying enemies still hold their slot";
  Play(1.0f);
  EXPECT_EQ(s->spawnedCount(), 4) << "back in the pool after 3 s, spawned at once";
  EXPECT_EQ(type.activeEnemies.size(), 3u);
}

TEST_F(SpawnTest, AHordeDyingAndComingBackNeverTouchesTheHeap) {
  SpawnManager* s = Director(R"({"enemies": [{"type": "Enemy1", "max": 40,
    "lifeTimes": [{"lifeStart": 0, "lifeEnd": 900, "spawnTime": 0.05, "spawnRadius": 12}]}]})");
  const int lying = Resources::Load("Encounters/Pools").Int("gemPool");
  EXPECT_GE(gm->deactiveXPList.size(), 40u + static_cast<std::size_t>(lying))
      << "a gem for every pooled enemy besides the gems lying about";
  // Kill the horde every half second and pick its gems up: every enemy dies,
  // drops, shrinks and comes back many times over.
  auto cycle = [&](int times) {
    for (int i = 0; i < times; ++i) {
      // Up to ten enemies arrive in half a second. Both loops below take the front entry until the
      // list is empty, so they end only because a death and a Collect each remove their entry at
      // once.
      Play(0.5f);
      while (!gm->aliveEnemies.empty()) gm->aliveEnemies.front()->damageableComponent()->GetDamage(1000, false, HitSources::Source::Kunai);
      while (!gm->activeXPList.empty()) gm->activeXPList.front()->Collect();
    }
  };
  cycle(20);  // warm-up: every enemy has lived and died at least once
  // The count is compared as a difference from here, since building the pools and the warm-up may
  // allocate. The 40 cycles that follow play 20 s, several times the 3 s an enemy needs to return.
  const std::uint64_t before = AllocationCounter::count();
  cycle(40);
  EXPECT_EQ(AllocationCounter::count() - before, 0u);
  // Shows that the horde really turned over; a run with hardly any spawns would pass the heap
  // check without proving anything.
  EXPECT_GT(s->spawnedCount(), 200);
}

TEST_F(SpawnTest, OverlappingWindowsOfOneTypeBothAdvanceEveryFrame) {
  SpawnManager* s = Director(R"({"enemies": [{"type": "Enemy1", "max": 100, "lifeTimes": [
    {"lifeStart": 0, "lifeEnd": 900, "spawnTime": 1, "spawnRadius": 20},
    {"lifeStart": 0, "lifeEnd": 900, "spawnTime": 1, "spawnRadius": 20}]}]})");
  EXPECT_EQ(s->currentEnemies.size(), 2u) << "listed once per matching window";
  // With both windows stepped twice a frame, a 1 s period runs out in half a second. Each window
  // spawns at about 0.5 and 1.0 s, and the extra 0.02 s keeps the last spawn clear of the frame
  // boundary.
  Play(1.02f);
  // Each listing walks both windows: 4 window steps per frame, two spawns per window each second.
  EXPECT_EQ(s->spawnedCount(), 4);
}

TEST_F(SpawnTest, WarningsShowOnceAtTheirTime) {
  SpawnManager* s = Director(R"({"warnings": [{"time": 30, "txt": "Wave"}, {"time": 31, "txt": "Big wave"}]})");
  gm->gameTime = 29.0f;
  Play(0.9f);
  EXPECT_FALSE(s->enemiesInComing[0].showed);
  Play(0.2f);
  EXPECT_TRUE(s->enemiesInComing[0].showed);
  EXPECT_FALSE(s->enemiesInComing[1].showed);
  // The clock skips right over 31, so the second warning must show at any time from its own on,
  // not just in the frame that hits it.
  gm->gameTime = 40.0f;
  Play(0.1f);
  EXPECT_TRUE(s->enemiesInComing[1].showed);
}

TEST_F(SpawnTest, NothingSpawnsWhileTheRunStandsOrABossFightRuns) {
  SpawnManager* s = Director(R"({"crateMax": 0, "enemies": [{"type": "Enemy1", "max": 10,
    "lifeTimes": [{"lifeStart": 0, "lifeEnd": 900, "spawnTime": 0.5, "spawnRadius": 20}]}]})");
  // Play moves gm->gameTime by itself even during a pause, so it is the pause flag that holds the
  // spawns back here, not a stopped clock.
  gm->pause = true;
  Play(3.0f);
  gm->pause = false;
  s->bossTime = true;
  Play(3.0f);
  EXPECT_EQ(s->spawnedCount(), 0);
  s->bossTime = false;
  // Leaves up to a second for the next schedule check and 0.5 s for the period.
  Play(1.6f);
  EXPECT_GE(s->spawnedCount(), 1);
}

TEST_F(SpawnTest, StarterGemsLieAheadOnAFreshRunOnly) {
  SpawnManager* s = Director("{}");
  s->SpawnXPs();
  // Experience curve at 0 is 5: gems for the first level-up plus three.
  ASSERT_EQ(gm->activeXPList.size(), 8u);
  for (Experience* g : gm->activeXPList) {
    const Vector3 p = g->tr->position();
    EXPECT_LE(Vector3::Distance(p, Vector3(0, 0, 10)), 4.0f + 1e-4f);
    EXPECT_FLOAT_EQ(g->value, 1.0f);
    EXPECT_TRUE(g->gameObject()->activeSelf());
  }
  // Empties only the list, not the scene, so that gems from the two calls below would stand out.
  // Each call breaks one condition of a fresh run: some experience at first, then a level with no
  // experience.
  gm->activeXPList.clear();
  player->xp = 0.5f;
  s->SpawnXPs();
  player->xp = 0.0f;
  player->level = 1;
  s->SpawnXPs();
  EXPECT_TRUE(gm->activeXPList.empty()) << "a resumed run gets no starter gems";
}

TEST_F(SpawnTest, BadTimetablesAreReportedWithTheirField) {
  std::string line;
  Resources::SetFailHandler([&](const std::string& l) {
    line = l;
    throw 1;  // leave the loader; the test's own way out of a stopping error
  });
  struct Case {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"finishAt": 0})", "finishAt"},
      {R"({"enemies": [{"type": "Enemy9", "max": 1, "lifeTimes": []}]})", "type"},
      {R"({"enemies": [{"type": "Enemy1", "max": -1, "lifeTimes": []}]})", "max"},
      {R"({"enemies": [{"type": "Enemy1", "max": 1, "lifeTimes": [{"lifeStart": 0, "spawnTime": 0, "spawnRadius": 5}]}]})",
       "spawnTime"},
      {R"({"enemies": [{"type": "Enemy1", "max": 1, "lifeTimes": [{"lifeStart": 10, "lifeEnd": 5, "spawnTime": 1, "spawnRadius": 5}]}]})",
       "lifeEnd"},
      {R"({"strength": {"speed": 0}})", "strength.speed"},
      {R"({"strength": {"health": -1}})", "strength.health"},
      {R"({"strength": {"density": 1000}})", "strength.density"},
      {R"({"damageRamp": [[0, 0.5], [60, 1.5]]})", "damageRamp"},
  };
  for (const Case& c : cases) {
    // Without this, a case that reports nothing could pass on the line left by the one before it.
    line.clear();
    // The probe belongs to no world, so Configure is tested alone: no Start, no pools, and a fresh
    // object after each aborted load.
    SpawnManager probe;
    try {
      probe.Configure(Reader(c.json));
    } catch (int) {
    }
    EXPECT_NE(line.find(c.field), std::string::npos) << c.json << " -> " << line;
  }
  // The handler holds a reference to the local line, so it must be removed before the test
  // returns.
  Resources::SetFailHandler({});
}

TEST_F(SpawnTest, EveryLevelTimetableAndEnemyTemplateLoads) {
  const int levelCount = Resources::Load("Session/Levels").Int("levelCount");
  ASSERT_GE(levelCount, 10);
  for (int level = 1; level <= levelCount; ++level) {
    SpawnManager probe;
    probe.Configure(Resources::Load("Levels/Level " + std::to_string(level)).Object("spawn"));
    // Tutorial levels are shorter; every level lasts at least two minutes and
    // has enemies coming from its start on.
    EXPECT_GE(probe.finishAt, 120) << level;
    EXPECT_LE(probe.finishAt, 900) << level;
    ASSERT_FALSE(probe.enemyTypes.empty());
    bool opensAtStart = false;
    // One window open at 0 in any of the level's types is enough.
    for (auto& type : probe.enemyTypes)
      for (auto& window : type.lifeTimes) opensAtStart = opensAtStart || window.lifeStart <= 0.0f;
    EXPECT_TRUE(opensAtStart) << level;
  }
  for (int i = 1; i <= 5; ++i) CheckEnemyTemplate(Resources::Load("Prefabs/Enemy" + std::to_string(i)));
}

}  // namespace
}  // namespace horde_test
