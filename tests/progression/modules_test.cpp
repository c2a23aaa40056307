// The ten modules: each one's effect with the worked examples, the heal
// timer, the top level, the partner weapon and the save records.
#include "progression_fixture.h"

#include "encounters/hit_sources.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/ui_elements.h"
#include "progression/heal_manager.h"
#include "progression/max_health_manager.h"
#include "progression/speed_manager.h"
#include "session/save_data.h"
#include "weapons/kunai_manager.h"

namespace progression_test {
namespace {

// The percentage is taken from refValue, the speed stored by the buying call, so levels do not
// compound: 5.0 becomes 5.5 at 10 % and 6.0 at 20 %. Working from the already raised 5.5 would
// give 6.6.
TEST_F(ProgressionTest, SpeedTakesItsPercentOfTheSpeedAtPurchase) {
  StartRun();
  auto& speed = static_cast<SpeedManager&>(module(Modules::Speed));
  speed.levelStats = {10, 20, 30, 40, 50};
  player().moveSpeed = 5.0f;
  speed.LevelUp();  // buys
  EXPECT_TRUE(speed.bought);
  EXPECT_FLOAT_EQ(speed.refValue, 5.0f);
  EXPECT_FLOAT_EQ(player().moveSpeed, 5.5f);
  speed.LevelUp();
  EXPECT_FLOAT_EQ(player().moveSpeed, 6.0f) << "20 % of the speed at purchase, not of 5.5";
}

// Both health bars show the new share at once, at the purchase too (the
// bars were drawn full before it).
TEST_F(ProgressionTest, MaxHealthRaisesTheMaximumTruncatedLeavesHealthAndRedrawsTheBars) {
  StartRun();
  auto& max = static_cast<MaxHealthManager&>(module(Modules::MaxHealth));
  max.levelStats = {10, 20, 30, 40, 50};
  player().baseHealth = 105;
  player().health = 90;
  ASSERT_NE(player().healthBar, nullptr);
  ASSERT_NE(player().healthBar2, nullptr);
  // The second value also shows that the raise is not compounded: 20 % of the original 105 is 21,
  // giving 126, while 20 % of the raised 115 would give 138.
  const int expected[] = {115, 126};  // 10.5 truncated to 10; 105 + 21
  for (int base : expected) {
    max.LevelUp();  // buys, then levels
    EXPECT_EQ(player().baseHealth, base);
    EXPECT_EQ(player().health, 90);
    // Health stays at 90 while the maximum grows, so the filled share shrinks: 90/115 is about
    // 0.78, then 90/126 about 0.71.
    EXPECT_NEAR(player().healthBar->fillAmount, 90.0f / static_cast<float>(base), 1e-4f) << base;
    EXPECT_NEAR(player().healthBar2->fillAmount, 90.0f / static_cast<float>(base), 1e-4f) << base;
  }
}

TEST_F(ProgressionTest, ArmorExpGainMagnetAndDamageApplyTheirPercent) {
  StartRun();
  // The table is set before LevelUp because the buying call already puts its first entry into
  // effect.
  module(Modules::Armor).levelStats = {25, 30, 35, 40, 45};
  module(Modules::Armor).LevelUp();
  const int before = player().health;
  player().GetDamage(10);
  EXPECT_EQ(player().health, before - 8) << "2.5 truncated to 2 is taken off a hit of 10";

  module(Modules::ExpGain).levelStats = {50, 60, 70, 80, 90};
  module(Modules::ExpGain).LevelUp();
  // The gain is measured against the XP held before the call: 2 XP with 50 % on top arrives as 3.
  const float xp = player().xp;
  player().GainXP(2.0f);
  EXPECT_FLOAT_EQ(player().xp, xp + 3.0f);

  Module& magnet = module(Modules::Magnet);
  magnet.levelStats = {50, 100, 150, 200, 250};
  magnet.LevelUp();
  EXPECT_FLOAT_EQ(player().collectRange->radius, player().baseCollectRange * 1.5f);
  // The second level replaces the first instead of adding to it: 100 % over the base range is
  // twice the base, not 2.5 or 3 times.
  magnet.LevelUp();
  EXPECT_FLOAT_EQ(player().collectRange->radius, player().baseCollectRange * 2.0f);

  module(Modules::Damage).LevelUp();
  EXPECT_EQ(HitSources::DamageBonus(), module(Modules::Damage).levelStats[0]) << "enemy and boss hits read it";
}

TEST_F(ProgressionTest, WeaponBonusesReachTheWeaponsAtRefreshOnly) {
  StartRun();
  auto& kunai = static_cast<KunaiManager&>(weapon(Weapons::Kunai));
  const float table = kunai.levelStats[0].cooldown;
  Module& attack = module(Modules::AttackSpeed);
  attack.levelStats = {20, 25, 30, 35, 40};
  // Putting the table value back gives the next check a known start; otherwise it would compare
  // against the cooldown that the fixture set.
  kunai.currentStats.cooldown = table;  // the fixture held its fire
  attack.LevelUp();
  EXPECT_FLOAT_EQ(kunai.currentStats.cooldown, table) << "buying does not refresh the weapons";
  roster().RefreshStats();
  // A 20 % attack speed bonus shortens the cooldown to 0.8 of the table value.
  EXPECT_FLOAT_EQ(kunai.currentStats.cooldown, table * 0.8f);
  module(Modules::Range).levelStats = {50, 60, 70, 80, 90};
  module(Modules::Range).LevelUp();
  roster().RefreshStats();
  EXPECT_FLOAT_EQ(kunai.increasedScale.x, 1.5f);
}

TEST_F(ProgressionTest, HealEveryThreeSecondsOfRunningGameOnly) {
  StartRun();
  auto& heal = static_cast<HealManager&>(module(Modules::Heal));
  heal.levelStats = {10, 20, 30, 40, 50};
  player().baseHealth = 100;
  player().health = 50;
  heal.LevelUp();
  // This stops just short of the three seconds, so a timer that healed at purchase or too early
  // would show here.
  StepSeconds(2.9f);
  EXPECT_EQ(player().health, 50);
  scene.gameManager->Pause(true);  // the upgrade panel holds the run
  StepSeconds(5.0f);
  EXPECT_EQ(player().health, 50) << "paused time does not count";
  scene.gameManager->Pause(false);
  // Running time is now 2.9 + 0.2 = 3.1 s. Had the 5 s of pause counted, the heal would have come
  // during the pause.
  StepSeconds(0.2f);
  EXPECT_EQ(player().health, 60) << "first heal once more than 3 s have run";
  StepSeconds(3.05f);
  EXPECT_EQ(player().health, 70);
}

TEST_F(ProgressionTest, TheTopLevelIsFourAndAFifthLevelUpChangesNothing) {
  StartRun();
  Module& m = module(Modules::Duration);
  // The first call buys at level 0 and the other four raise it to 4, the last index of the
  // five-entry table.
  LevelUp(m, 5);
  EXPECT_EQ(m.level, 4);
  EXPECT_TRUE(m.max);
  EXPECT_TRUE(m.info->max);
  EXPECT_EQ(m.currentStat, m.levelStats[4]);
  m.LevelUp();
  EXPECT_EQ(m.level, 4);
  // The item record keeps its own copy of the level, and it has to agree with the module.
  EXPECT_EQ(m.info->level, 4);
  // Only the purchase adds to the roster's list; the later calls must not add the module again.
  EXPECT_EQ(roster().modules.size(), 1u);
}

TEST_F(ProgressionTest, EveryWeaponButTheSawHasAPartnerAndBuyingItMakesTheWeaponEvolvable) {
  StartRun();
  // One flag per weapon, indexed by its Weapons value. The loop below checks a flag before setting
  // it, so two modules naming the same weapon are caught.
  std::vector<bool> partnered(WeaponManager::kWeaponCount, false);
  for (int i = 0; i < WeaponManager::kModuleCount; ++i) {
    const Module& m = module(static_cast<Modules>(i));
    EXPECT_TRUE(m.makeEvolveable);
    EXPECT_FALSE(partnered[static_cast<std::size_t>(m.evolves)]) << "one partner per weapon";
    partnered[static_cast<std::size_t>(m.evolves)] = true;
  }
  for (int w = 0; w <= static_cast<int>(Weapons::Sumo2); ++w)
    EXPECT_EQ(partnered[static_cast<std::size_t>(w)], w != static_cast<int>(Weapons::Saw)) << "weapon " << w;
  Module& attack = module(Modules::AttackSpeed);
  ASSERT_EQ(attack.evolves, Weapons::Kunai);
  EXPECT_FALSE(weapon(Weapons::Kunai).info->canEvolve);
  // The kunai is still at its starting level here, so canEvolve records only that the partner is
  // owned, not that the weapon has reached its top.
  attack.LevelUp();
  EXPECT_TRUE(weapon(Weapons::Kunai).info->canEvolve);
}

TEST_F(ProgressionTest, SavingWritesTheBoughtModulesWithSaveIndicesInPurchaseOrder) {
  StartRun();
  module(Modules::Armor).LevelUp();
  // Three calls buy and then level twice, so level 2 is saved; Armor's single call saves level 0.
  LevelUp(module(Modules::Range), 3);
  roster().Save();
  const auto& saved = SA::SaveData().moduleDatas.items;
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].index, 0);
  EXPECT_EQ(saved[0].level, 0);
  // The saved index is a numbering separate from the enum, so casting it straight to Modules would
  // name a different module.
  EXPECT_EQ(saved[1].index, 7) << "Range saves as 7, not its Modules value 8";
  EXPECT_EQ(saved[1].level, 2);
}

}  // namespace
}  // namespace progression_test
