// Hit routing by weapon tag, the damage bonus, the two area ticks, and the
// routing table's life with the game scene.
#include <cstring>

#include "fixture/session_fixture.h"
#include "horde_fixture.h"
#include "encounters/hit_stats.h"
#include "weapons/manager.h"
#include "weapons/module.h"
#include "weapons/weapon_manager.h"
#include "platform/audio/audio.h"
#include "world/sound_bank.h"
#include "world/sound_builder.h"

namespace horde_test {
namespace {

TEST(DamageBonus, TruncatesTheFloatQuotientOfThe32BitProduct) {
  struct Case {
    int dmg, percent, expected;
  } cases[] = {
      {10, 15, 11},   // 150 / 100 = 1.5 -> 1
      {10, 0, 10},    //
      {7, 30, 9},     // 2.1 -> 2
      {1, 99, 1},     // 0.99 -> 0
      {-10, 15, -11}, // -1.5 -> -1, toward zero
      {0, 50, 0},
      // The product wraps like a 32-bit integer (3e9 reads as -1294967296) and the
      // quotient is a float's: -12949672.96 rounds to -12949673 before truncation.
      {100000, 30000, 100000 - 12949673},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HitSources::WithBonus(c.dmg, c.percent), c.expected) << c.dmg << " x " << c.percent << "%";
}

// A weapon's stats in force, as the roster would bind them.
struct Stats {
  int damage = 0;
  float cooldown = 0.0f;
};

struct Reactions {
  static inline GameObject* missile = nullptr;
  static inline float missileDelay = -1.0f;
  static inline GameObject* rocket = nullptr;
  static inline Vector3 rocketAt{};
  static void Missile(GameObject& m, float delay) {
    missile = &m;
    missileDelay = delay;
  }
  static void Rocket(GameObject& r, Vector3 where) {
    rocket = &r;
    rocketAt = where;
  }
};

// The nine routed weapons, in the order of the test's statistics.
constexpr HitSources::Source kRoutedOrder[] = {
    HitSources::Source::Kunai,  HitSources::Source::Saw,    HitSources::Source::Boomerang,
    HitSources::Source::Drill,  HitSources::Source::Sumo2,  HitSources::Source::Missile,
    HitSources::Source::Rocket, HitSources::Source::Sumo,   HitSources::Source::Flamethrower};

// The roster's answers to a hit, read from the test's statistics when the hit lands.
struct TestRoster : swarmfall::HitStats {
  Stats stats[9];
  int bonus = 0;
  const Stats* Of(HitSources::Source s) const {
    for (int i = 0; i < 9; ++i)
      if (kRoutedOrder[i] == s) return &stats[i];
    return nullptr;
  }
  int WeaponDamage(HitSources::Source s) const override { return Of(s) ? Of(s)->damage : 0; }
  float WeaponPeriod(HitSources::Source s) const override { return Of(s) ? Of(s)->cooldown : 0.0f; }
  int DamageBonusPercent() const override { return bonus; }
  void MissileStruck(GameObject& m, float delay) override { Reactions::Missile(m, delay); }
  void RocketStruck(GameObject& r, Vector3 where) override { Reactions::Rocket(r, where); }
};

class RoutingTest : public HordeTest {
 protected:
  void SetUp() override {
    HordeTest::SetUp();
    for (int i = 0; i < 9; ++i) stats[i] = {i + 1, 0.49f};  // periods off the 1/60 s frame grid
    swarmfall::HitStats::scr = &roster;
    Reactions::missile = Reactions::rocket = nullptr;
    Reactions::missileDelay = -1.0f;
    enemy = SpawnEnemy({0, 0, 10}, EnemyJson(1000));
    target = enemy->damageableComponent();
  }
  void TearDown() override {
    swarmfall::HitStats::scr = nullptr;
    HordeTest::TearDown();
  }

  // A collider with `tag` touching the target, as the physics step reports it.
  Collider& Weapon(const std::string& tag) {
    GameObject* go = world->CreateObject(tag);
    go->tag = tag;
    return *go->AddComponent<SphereCollider>();
  }

  int Lost() const { return 1000 - enemy->currentHealth(); }

  TestRoster roster;
  Stats (&stats)[9] = roster.stats;
  int& bonus = roster.bonus;
  Enemy* enemy = nullptr;
  Damageable* target = nullptr;
};

TEST_F(RoutingTest, EachWeaponTagAppliesItsManagersDamageInForce) {
  const char* tags[] = {"Kunai", "Saw", "Boomerang", "Drill", "Sumo2", "Missile", "Rocket"};
  int expected = 0;
  for (int i = 0; i < 7; ++i) {
    target->OnTriggerEnter(Weapon(tags[i]));
    expected += i + 1;
    EXPECT_EQ(Lost(), expected) << tags[i];
  }
  stats[0].damage = 40;  // a level-up between two contacts counts at once
  target->OnTriggerEnter(Weapon("Kunai"));
  EXPECT_EQ(Lost(), expected + 40);
}

TEST_F(RoutingTest, OtherTagsAndAreaEntriesDoNoDamage) {
  for (const char* tag : {"Player", "Damageable", "kunai", "Kunai ", "Untagged", "Sumo", "Flamethrower"})
    target->OnTriggerEnter(Weapon(tag));
  EXPECT_EQ(Lost(), 0);
  EXPECT_TRUE(target->insideSumo);
  EXPECT_TRUE(target->insideFlamethrower);
}

TEST_F(RoutingTest, MissileIsSentBackAndRocketExplodesAtTheTarget) {
  Collider& missile = Weapon("Missile");
  target->OnTriggerEnter(missile);
  EXPECT_EQ(Reactions::missile, missile.gameObject());
  EXPECT_FLOAT_EQ(Reactions::missileDelay, 2.0f) << "a missile that struck flies on for 2 s";
  Collider& rocket = Weapon("Rocket");
  target->OnTriggerEnter(rocket);
  EXPECT_EQ(Reactions::rocket, rocket.gameObject());
  EXPECT_EQ(Reactions::rocketAt, enemy->tr->position());
}

TEST_F(RoutingTest, EachHitIsCountedForItsSourceAsTheTargetTookIt) {
  bonus = 50;
  target->OnTriggerEnter(Weapon("Drill"));               // 4 + 2
  target->GetDamage(10, false, HitSources::Source::Meteor);  // 10 + 5
  target->GetDamage(10, false, HitSources::Source::Meteor);
  target->GetDamage(3, false, HitSources::Source::Bomb);     // 3 + 1
  EXPECT_EQ(HitSources::Dealt(HitSources::Source::Drill), 6);
  EXPECT_EQ(HitSources::Dealt(HitSources::Source::Meteor), 30);
  EXPECT_EQ(HitSources::Dealt(HitSources::Source::Bomb), 4);
  EXPECT_EQ(HitSources::Dealt(HitSources::Source::Kunai), 0);
  EXPECT_EQ(Lost(), 40);
  enemy->Die();
  target->GetDamage(10, false, HitSources::Source::Meteor);  // a hit on the dead counts for nothing
  EXPECT_EQ(HitSources::Dealt(HitSources::Source::Meteor), 30);
}

TEST(HitSourceNames, FollowTheRosterOrderAndOnlyRoutedTagsMatch) {
  EXPECT_STREQ(HitSources::Name(HitSources::Source::Cloaker), "Cloaker");
  EXPECT_STREQ(HitSources::Name(static_cast<HitSources::Source>(2)), "Kunai");
  EXPECT_STREQ(HitSources::Name(static_cast<HitSources::Source>(15)), "Circle5");
  EXPECT_EQ(static_cast<int>(HitSources::Source::Bomb), WeaponManager::kWeaponCount) << "the blasts follow the weapons";
  HitSources::Source s{};
  for (const char* tag : {"Kunai", "Saw", "Boomerang", "Drill", "Sumo2", "Missile", "Rocket", "Sumo", "Flamethrower"}) {
    ASSERT_TRUE(HitSources::FromTag(tag, std::strlen(tag), s)) << tag;
    EXPECT_STREQ(HitSources::Name(s), tag);
  }
  for (const char* tag : {"Meteor", "Cloaker", "Circle1", "Bomb", "Revive"})
    EXPECT_FALSE(HitSources::FromTag(tag, std::strlen(tag), s)) << tag << " has no routed contact";
}

TEST_F(RoutingTest, DamageModuleBonusIsAppliedByTheEnemy) {
  bonus = 15;
  stats[0].damage = 10;
  target->OnTriggerEnter(Weapon("Kunai"));
  EXPECT_EQ(Lost(), 11);
  EXPECT_EQ(enemy->lastHit(), 11);
}

TEST_F(RoutingTest, ContactThroughThePhysicsStepRoutesTheHit) {
  GameObject* kunai = world->CreateObject("Kunai");
  kunai->tag = "Kunai";
  auto* c = kunai->AddComponent<SphereCollider>();
  c->isTrigger = true;
  kunai->tr()->SetPosition({0, 0.4f, 10});
  Step(2);
  EXPECT_EQ(Lost(), 1);
}

TEST_F(RoutingTest, ForceFieldTicksOncePerCooldownWithTheTimerKeptAcrossEntries) {
  Collider& field = Weapon("Sumo");
  Step(40);  // 0.67 s outside: longer than the 0.49 s period
  target->OnTriggerEnter(field);
  Step();
  EXPECT_EQ(Lost(), 8) << "first tick on the first frame inside";
  Step(29);  // 0.483 s since the tick
  EXPECT_EQ(Lost(), 8);
  Step();
  EXPECT_EQ(Lost(), 16);
  // Leaving and re-entering right away does not restart the period.
  target->OnTriggerExit(field);
  target->OnTriggerEnter(field);
  Step(10);
  EXPECT_EQ(Lost(), 16);
}

TEST_F(RoutingTest, ForceFieldAndFlameTickIndependently) {
  stats[8].cooldown = 0.24f;
  target->OnTriggerEnter(Weapon("Sumo"));
  target->OnTriggerEnter(Weapon("Flamethrower"));
  StepSeconds(1.05f);
  // 63 frames: the field ticks every 30 frames (2), the flame every 15 (4).
  EXPECT_EQ(Lost(), 2 * 8 + 4 * 9);
}

TEST_F(RoutingTest, NoTicksWhileTheRunStandsButContactsStillRoute) {
  target->OnTriggerEnter(Weapon("Sumo"));
  gm->pause = true;
  Step(120);
  EXPECT_EQ(Lost(), 0);
  EXPECT_FLOAT_EQ(target->forceFieldTimer, 0.0f) << "timers stand with the run";
  target->OnTriggerEnter(Weapon("Kunai"));
  EXPECT_EQ(Lost(), 1);
  gm->pause = false;
  player->isDead = true;
  Step(120);
  EXPECT_EQ(Lost(), 1);
}

TEST_F(RoutingTest, AnEnemyThatDiesInsideTheFieldTakesNoMoreTicks) {
  stats[7].damage = 1000;
  target->OnTriggerEnter(Weapon("Sumo"));
  StepSeconds(0.6f);
  EXPECT_TRUE(enemy->dead());
  EXPECT_FALSE(target->insideSumo);
  stats[7].damage = 1;
  StepSeconds(1.0f);
  EXPECT_EQ(enemy->currentHealth(), 0);
}

}  // namespace
}  // namespace horde_test

namespace session_test {
namespace {

// The roster's statistics live in the game scene; the routing table must not
// outlive them. A reload builds a fresh, empty table.
class RoutingReloadTest : public SessionFixture {};

// A hit asks the scene's own roster, so nothing of a freed scene can be read.
TEST_F(RoutingReloadTest, HitsReadTheRosterOfTheSceneInPlay) {
  using swarmfall::HitSources;
  using swarmfall::WeaponManager;
  Build();
  ASSERT_NE(HitSources::scr, nullptr) << "the game scene carries its routing table";
  ASSERT_NE(WeaponManager::scr, nullptr);
  swarmfall::Manager* saw = WeaponManager::scr->sawManager;
  EXPECT_EQ(HitSources::Damage(HitSources::Source::Saw), saw->Damage());
  EXPECT_EQ(HitSources::Damage(HitSources::Source::Bomb), 0) << "the blasts carry their own damage";
  HitSources::Record(HitSources::Source::Kunai, 5);

  world->UnloadScene();
  EXPECT_EQ(HitSources::scr, nullptr);
  EXPECT_EQ(HitSources::Damage(HitSources::Source::Kunai), 0);
  EXPECT_EQ(HitSources::Cooldown(HitSources::Source::Sumo), 0.0f);
  Build();
  ASSERT_NE(HitSources::scr, nullptr);
  ASSERT_NE(WeaponManager::scr, nullptr);
  EXPECT_EQ(HitSources::Damage(HitSources::Source::Saw), WeaponManager::scr->sawManager->Damage())
      << "the saw reads the new scene's saw";
  EXPECT_EQ(HitSources::Cooldown(HitSources::Source::Sumo), WeaponManager::scr->sumoManager->TickPeriod());
  EXPECT_EQ(HitSources::DamageBonus(), 0);
  EXPECT_EQ(HitSources::Dealt(HitSources::Source::Kunai), 0) << "tallies are per level";
}

// The row in force is the only copy of a weapon's damage: a level-up or a
// damage module between two hits counts at the next one.
TEST_F(RoutingReloadTest, AHitReadsTheStatisticsInForceWhenItLands) {
  using swarmfall::HitSources;
  using swarmfall::WeaponManager;
  BuildAndStart();
  WeaponManager& roster = *WeaponManager::scr;
  swarmfall::Manager& kunai = *roster.kunaiManager;
  ASSERT_TRUE(kunai.bought) << "a fresh run starts with the kunai";
  const int before = HitSources::Damage(HitSources::Source::Kunai);
  EXPECT_EQ(before, kunai.Damage());
  while (!kunai.max) kunai.LevelUp();
  EXPECT_EQ(HitSources::Damage(HitSources::Source::Kunai), kunai.Damage());
  EXPECT_GT(HitSources::Damage(HitSources::Source::Kunai), before) << "the top row strikes harder than the first";
  ASSERT_NE(roster.damage, nullptr);
  roster.damage->LevelUp();
  EXPECT_EQ(HitSources::DamageBonus(), roster.damage->currentStat);
  EXPECT_GT(HitSources::DamageBonus(), 0);
}

}  // namespace
}  // namespace session_test

namespace horde_test {
namespace {

struct HeardClips : AudioBackend {
  std::vector<const AudioClip*> clips;
  void Play(const AudioClip& clip, float, float) override { clips.push_back(&clip); }
};

// Each weapon family is heard by its own kind; a volley in one frame is one
// sound per kind; blasts are heard where they go off, not per target struck.
TEST_F(RoutingTest, HitsAreHeardByTheirWeaponsKindOncePerVolley) {
  auto heard = std::make_shared<HeardClips>();
  Audio::SetBackend(heard);
  BuildSoundManager(*world);
  Step(6);  // past the throttle every kind starts in
  auto kindOf = [](const AudioClip* c) {
    for (int k = 0; k < kSoundTypeCount; ++k)
      for (const AudioClip& own : SoundBank::Get().ClipsOf(static_cast<SoundType>(k)))
        if (&own == c) return static_cast<SoundType>(k);
    return SoundType::Sound1;
  };
  struct Case {
    std::vector<HitSources::Source> volley;
    std::vector<SoundType> expected;
  } cases[] = {
      {{HitSources::Source::Kunai, HitSources::Source::Saw, HitSources::Source::Circle3}, {SoundType::Blade}},
      {{HitSources::Source::Flamethrower, HitSources::Source::Cloaker}, {SoundType::Burn, SoundType::Zap}},
      {{HitSources::Source::Sumo2}, {SoundType::Hit}},
      {{HitSources::Source::Rocket, HitSources::Source::Meteor, HitSources::Source::Bomb}, {}},
  };
  for (const Case& c : cases) {
    heard->clips.clear();
    for (HitSources::Source s : c.volley) target->GetDamage(1, false, s);
    std::vector<SoundType> got;
    for (const AudioClip* clip : heard->clips) got.push_back(kindOf(clip));
    EXPECT_EQ(got, c.expected) << HitSources::Name(c.volley[0]);
    Step(6);
  }
  heard->clips.clear();
  target->GetDamage(5000, false, HitSources::Source::Kunai);
  ASSERT_EQ(heard->clips.size(), 2u);
  EXPECT_EQ(kindOf(heard->clips[0]), SoundType::Pop) << "the kill";
  EXPECT_EQ(kindOf(heard->clips[1]), SoundType::Blade);
  Audio::SetBackend(nullptr);
}

}  // namespace
}  // namespace horde_test
