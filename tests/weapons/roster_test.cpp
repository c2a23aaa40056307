// The roster: save indices, the start weapon, levels and evolution, module
// bonuses, the target queries, and a run with weapons through the save file.
#include "weapons_fixture.h"

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "weapons/info.h"
#include "weapons/module.h"
#include "session/save_data.h"
#include "session/save_file.h"
#include "shell/sa.h"
#include "session/player.h"
#include "weapons/drill_manager.h"
#include "weapons/kunai_manager.h"
#include "weapons/sumo2_manager.h"

namespace weapons_test {
namespace {

// The cast is unchecked, so the roster must already hold its kunai manager when this is called.
KunaiManager& Kunai(WeaponManager& r) { return *static_cast<KunaiManager*>(r.kunaiManager); }

TEST_F(WeaponsTest, InitHandsOutTheSaveIndicesInTheFixedOrder) {
  Build();
  WeaponManager& r = roster();
  EXPECT_EQ(r.kunaiManager->index, 2);
  EXPECT_EQ(r.ManagerOf(WeaponManager::Weapons::Kunai), r.kunaiManager);
  // kWeaponCount is one past the last weapon, and 10 is one past the last module slot. Both
  // lookups answer null for such a value.
  EXPECT_EQ(r.ManagerOf(static_cast<WeaponManager::Weapons>(WeaponManager::kWeaponCount)), nullptr);
  EXPECT_EQ(r.ModuleAt(10), nullptr);
  // An empty slot has to use up a number as well, or a module's save index would depend on which
  // other modules exist.
  EXPECT_EQ(r.index, WeaponManager::kModuleCount) << "the module count restarts at 0 and passes every module slot";
  EXPECT_FALSE(r.kunaiManager->bought) << "nothing is owned before the start";
}

// A roster with every module slot filled: the save indices follow the
// order of initialisation, where Range comes before Damage.
TEST(RosterOrder, ModulesTakeSaveIndicesWithRangeBeforeDamage) {
  World w;
  WeaponManager* r = w.CreateObject("Roster")->AddComponent<WeaponManager>();
  FixedModule m[WeaponManager::kModuleCount];
  // The array order is the expected index order, so each slot can be checked against its own
  // position in the array.
  r->armor = &m[0], r->heal = &m[1], r->speed = &m[2], r->magnet = &m[3], r->expGain = &m[4];
  r->maxHealth = &m[5], r->attackSpeed = &m[6], r->range = &m[7], r->damage = &m[8], r->duration = &m[9];
  r->Init();
  EXPECT_EQ(r->armor->index, 0);
  EXPECT_EQ(r->attackSpeed->index, 6);
  EXPECT_EQ(r->range->index, 7);
  EXPECT_EQ(r->damage->index, 8);
  EXPECT_EQ(r->duration->index, 9);
  for (int i = 0; i < WeaponManager::kModuleCount; ++i) EXPECT_EQ(r->ModuleAt(i)->index, i);
  // The modules are declared after the world and so are destroyed before it. Unloading here takes
  // the roster down while they still exist.
  w.UnloadScene();
}

TEST_F(WeaponsTest, AFreshRunBuysTheStartKunaiAsTheMainWeapon) {
  StartRun();
  WeaponManager& r = roster();
  Manager& k = *r.kunaiManager;
  EXPECT_TRUE(k.bought);
  EXPECT_TRUE(k.mainWeapon);
  // Levels count from 0, so a new weapon and an unowned one are told apart by bought, not by
  // level.
  EXPECT_EQ(k.level, 0);
  EXPECT_TRUE(k.gameObject()->activeSelf());
  ASSERT_EQ(r.ownedWeaponList.size(), 1u);
  EXPECT_EQ(r.ownedWeaponList[0], k.info);
  ASSERT_EQ(r.managers.size(), 1u);
  EXPECT_TRUE(k.info->open);
  EXPECT_EQ(k.info->infoLvl, 1) << "an owned item offers its next block";
  // The reload bar follows the main weapon's timer.
  Kunai(r).currentStats.cooldown = 2.0f;
  Kunai(r).t = 0.0f;
  StepSeconds(0.5f);
  // The bar takes the elapsed share of the cooldown: 0.5 s of 2 s is 0.25. The tolerance covers a
  // frame or two.
  EXPECT_NEAR(scene.player->timerTarget, 0.25f, 0.02f);
}

TEST_F(WeaponsTest, LevelsRiseToFourThenEvolveOnlyWithThePartner) {
  StartRun();
  WeaponManager& r = roster();
  KunaiManager& k = Kunai(r);
  // StartRun has already bought the kunai at level 0, so three calls end at level 3.
  LevelUp(&k, 3);
  EXPECT_EQ(k.level, 3);
  EXPECT_FALSE(k.max);
  k.LevelUp();
  EXPECT_EQ(k.level, 4);
  EXPECT_TRUE(k.max);
  EXPECT_TRUE(k.info->max);
  EXPECT_EQ(k.currentStats.damage, k.levelStats[4].damage);
  k.LevelUp();
  EXPECT_EQ(k.level, 4) << "no partner module: the top level holds";
  EXPECT_FALSE(k.evolved);

  r.MakeEvolveable(WeaponManager::Weapons::Saw);  // the saw has no partner: nothing happens
  r.MakeEvolveable(WeaponManager::Weapons::Kunai);
  EXPECT_TRUE(k.info->canEvolve);
  // The same call that did nothing a moment ago now evolves the weapon, because the partner has
  // been reported. Level 5 is also the index of the evolved row in levelStats.
  k.LevelUp();
  EXPECT_EQ(k.level, 5);
  EXPECT_TRUE(k.evolved);
  EXPECT_TRUE(k.info->evolved);
  EXPECT_EQ(k.info->level, 4) << "the record keeps the top level";
  EXPECT_EQ(k.currentStats.damage, k.levelStats[5].damage);
  // A thrown kunai leaves prefs, so the bodies are checked through allPrefs.
  for (Weapon* w : k.allPrefs) {
    EXPECT_FALSE(w->normal->activeSelf());
    EXPECT_TRUE(w->evolved->activeSelf());
  }
  k.LevelUp();
  EXPECT_EQ(k.level, 5) << "an evolved weapon takes no further upgrade";
}

TEST_F(WeaponsTest, ModuleBonusesComeWithRefreshStatsAndGoWithTheNextLevelUp) {
  StartRun();
  WeaponManager& r = roster();
  KunaiManager& k = Kunai(r);
  FixedModule attack, range;
  attack.currentStat = 20;
  range.currentStat = 50;
  r.attackSpeed = &attack;
  r.range = &range;
  // The plain value of row 0, against which the bonus is measured: 20 percent off leaves 0.8 of
  // it.
  const float table = k.levelStats[0].cooldown;
  r.RefreshStats();
  EXPECT_FLOAT_EQ(k.currentStats.cooldown, table + table * 20.0f / -100.0f);
  for (Weapon* w : k.allPrefs) EXPECT_EQ(w->tr->localScale, Vector3(1.5f, 1.5f, 1.5f));
  // Moves to row 1 with the modules still in place, yet the cooldown comes out as the bare row.
  // Whoever raises a level has to call RefreshStats afterwards to get the bonuses back.
  k.LevelUp();
  EXPECT_FLOAT_EQ(k.currentStats.cooldown, k.levelStats[1].cooldown) << "SetClass drops the bonus until the next refresh";
  // Both modules live on this test's stack, so the roster must not keep pointing at them.
  r.attackSpeed = r.range = nullptr;
}

TEST_F(WeaponsTest, QueriesThatFindNothing) {
  StartRun();
  WeaponManager& r = roster();
  const Vector3 far{500, 0, 500};
  // A miss has two forms: the queries for one target and the shared list answer null, while the
  // area queries return an empty array. Callers of the first kind must check before using the
  // result.
  EXPECT_EQ(r.ClosestTarget(far, 5, 0), nullptr);
  EXPECT_EQ(r.ClosestTargetList(far, 5), nullptr);
  EXPECT_TRUE(r.CheckArea(far, 5).empty());
  EXPECT_TRUE(r.CheckAreaRect(far, {5, 5, 5}).empty());
  EXPECT_EQ(r.RandomTargetInRange(5), nullptr);
  EXPECT_EQ(r.RandomTargetInRect(far, {5, 5, 5}), nullptr);

  // A list that found something keeps it through a later empty search.
  Target({0, 0, 3});
  Physics::SyncTransforms();
  std::vector<Damageable*>* list = r.ClosestTargetList({0, 0, 0}, 5);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 1u);
  // The null return is the sole sign of the miss: the shared list still holds the earlier target,
  // so a caller that kept the pointer must not take its contents for the new answer.
  EXPECT_EQ(r.ClosestTargetList(far, 5), nullptr);
  EXPECT_EQ(list->size(), 1u);
}

TEST_F(WeaponsTest, SortingQueriesRankByDistanceAndShareOneList) {
  StartRun();
  WeaponManager& r = roster();
  // The targets stand 2, 4 and 7 units from the origin on different sides, so ranking by a single
  // coordinate would give another order.
  Damageable* near = Target({0, 0, 2})->damageableComponent();
  Damageable* mid = Target({4, 0, 0})->damageableComponent();
  Damageable* farther = Target({0, 0, -7})->damageableComponent();
  Physics::SyncTransforms();
  const Vector3 o{};
  EXPECT_EQ(r.ClosestTarget(o, 10, 0), near);
  // The last argument is a rank counted from 0, so 2 asks for the third nearest.
  EXPECT_EQ(r.ClosestTarget(o, 10, 2), farther);
  EXPECT_EQ(r.ClosestTarget(o, 10, 3), near) << "past the count: the nearest";
  // Only the target at 2 units lies within 3, so rank 1 is already past the count and falls back
  // to the nearest.
  EXPECT_EQ(r.ClosestTarget(o, 3, 1), near) << "one target in range, order 1: that one";

  std::vector<Damageable*>* first = r.ClosestTargetList(o, 10);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, (std::vector<Damageable*>{near, mid, farther}));
  // Around z -7 the others are 9 and about 8.1 units away, so one target is left. The search
  // overwrites what the first pointer shows, so a caller must finish with the list, or copy it,
  // before anyone searches again.
  std::vector<Damageable*>* second = r.ClosestTargetList({0, 0, -7}, 5);
  EXPECT_EQ(first, second) << "one list for every caller";
  EXPECT_EQ(*first, (std::vector<Damageable*>{farther}));

  // Area arrays are the caller's: a later query leaves them as they were.
  TargetArray around = r.CheckArea(o, 10);
  EXPECT_EQ(around.size(), 3u);
  // The target at x 4 and the one at z -7 fall outside this box, which leaves the one at z 2.
  TargetArray box = r.CheckAreaRect(o, {1, 1, 3});
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0], near);
  EXPECT_EQ(around.size(), 3u);
  // The pick is random, so it is only checked that there is one.
  EXPECT_NE(r.RandomTargetInRect(o, {10, 1, 10}), nullptr);
}

TEST_F(WeaponsTest, ARunWithWeaponsComesBackFromTheSaveFileByReplay) {
  StartRun();
  WeaponManager& r = roster();
  LevelUp(r.kunaiManager, 2);
  scene.gameManager->Save(false);
  SaveData read;
  ASSERT_TRUE(SaveFile::Read(SA::Hide::savePath(), read));
  ASSERT_EQ(read.weaponDatas.size(), 1);
  // This is the save index that Init gave the kunai, and it is how a restore finds the right
  // manager.
  EXPECT_EQ(read.weaponDatas.items[0].index, 2);
  EXPECT_EQ(read.weaponDatas.items[0].level, 2);

  RebuildFrom(read);
  // Fetched through roster() again, since r refers to the roster from before the rebuild.
  Manager& k = *roster().kunaiManager;
  EXPECT_TRUE(k.bought);
  EXPECT_EQ(k.level, 2);
  EXPECT_FALSE(k.mainWeapon) << "a restored run has no main weapon";
  SA::SetIsGame(true);
  // StartGame buys the start kunai in a fresh run. In a restored one it must leave the replayed
  // weapons as they are.
  scene.gameManager->StartGame();
  EXPECT_EQ(roster().ownedWeaponList.size(), 1u) << "no second start weapon";
  EXPECT_FALSE(k.mainWeapon);
}

// Every statistic a module bonus reaches, read the same way before the quit
// and after the restore from the save file.
TEST_F(WeaponsTest, ARestoredRunPlaysWithTheStatisticsItWasQuitWith) {
  struct Stat {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // It takes the roster as an argument, so one reader serves the scene before the quit and the
    // one after.
    float (*read)(WeaponManager&);
  };
  const Stat stats[] = {
      {"kunai cooldown", [](WeaponManager& r) { return Kunai(r).currentStats.cooldown; }},
      {"drill launch gap", [](WeaponManager& r) { return static_cast<DrillManager*>(r.drillManager)->currentStats.attackSpeed; }},
      {"drill life", [](WeaponManager& r) { return static_cast<DrillManager*>(r.drillManager)->currentStats.lifeTime; }},
      {"drill scale", [](WeaponManager& r) { return static_cast<DrillManager*>(r.drillManager)->increasedScale.x; }},
      {"sumo2 cooldown", [](WeaponManager& r) { return static_cast<Sumo2Manager*>(r.sumo2Manager)->currentStats.cooldown; }},
      {"sumo2 scale", [](WeaponManager& r) { return static_cast<Sumo2Manager*>(r.sumo2Manager)->increasedScale.x; }},
      {"player speed", [](WeaponManager&) { return Player::scr->moveSpeed; }},
  };
  StartRun();
  WeaponManager& r = roster();
  r.drillManager->LevelUp();
  r.sumo2Manager->LevelUp();
  // These are the scene's own modules, not fixed ones, since their levels have to pass through the
  // save file. They are used without a null check, so the scene must fill all four slots.
  for (Module* m : {r.attackSpeed, r.range, r.duration, r.speed}) m->LevelUp();
  r.RefreshStats();  // as the level-up pick does
  std::vector<float> before;
  for (const Stat& s : stats) before.push_back(s.read(r));
  // Guards the comparison below, which would also hold if no bonus had been applied on either
  // side.
  EXPECT_LT(before[0], Kunai(r).levelStats[0].cooldown) << "the attack-speed bonus is in force";

  scene.gameManager->Save(false);
  SaveData read;
  ASSERT_TRUE(SaveFile::Read(SA::Hide::savePath(), read));
  RebuildFrom(read);
  // RefreshStats is not called after the rebuild on purpose: a level-up drops the bonuses, so
  // replaying the levels is not enough and the restore has to apply them again itself.
  for (std::size_t i = 0; i < std::size(stats); ++i)
    EXPECT_FLOAT_EQ(stats[i].read(roster()), before[i]) << stats[i].name;
}

}  // namespace
}  // namespace weapons_test

namespace weapons_test {
namespace {

TEST(RosterIcons, CirclesShareTheIconsOfTheirWeaponsAndOrbitsGoOutwardInPurchaseOrder) {
  World w;
  WeaponManager* r = w.CreateObject("Roster")->AddComponent<WeaponManager>();
  r->weaponSprites.byKey["sumo2"] = "sumo2";
  r->weaponSprites.byKey["evoSumo2"] = "evoSumo2";
  r->weaponSprites.byKey["cloaker"] = "cloaker";
  r->moduleSprites.range = "range";
  using W = WeaponManager::Weapons;
  // Circles have no icon entries of their own in this table: Circle4 resolves to the Sumo2 pair
  // and Circle1 to the cloaker.
  EXPECT_EQ(r->GetSprite(W::Circle4, true), "evoSumo2");
  EXPECT_EQ(r->GetSprite(W::Sumo2, false), "sumo2");
  EXPECT_EQ(r->GetSprite(W::Circle1, false), "cloaker");
  EXPECT_EQ(r->GetSprite(static_cast<W>(WeaponManager::kWeaponCount), false), "") << "no sprite outside the enumeration";
  EXPECT_EQ(r->GetSprite(WeaponManager::Modules::Range), "range");
  r->circleGap = 1.5f;
  // Each call counts as one purchase and sets the orbit at that count times circleGap: 1.5, 3.0,
  // then 4.5. The first two calls are made just to advance the count.
  r->GetACircle();
  r->GetACircle();
  EXPECT_FLOAT_EQ(r->GetACircle()->gap, 4.5f) << "the third bought orbits at three gaps, whichever circle it is";
  w.UnloadScene();
}

}  // namespace
}  // namespace weapons_test

namespace weapons_test {
namespace {

// The developer keys reach the managers in the fixed order: keypad n is the
// weapon of value n, keypad Enter the Sumo2; the top-row digits the modules.
TEST_F(WeaponsTest, DeveloperKeysBuyAndRaiseTheirItems) {
  // The run starts with the kunai owned, so Keypad2 raises a level while the keys of unowned
  // weapons buy.
  StartRun();
  WeaponManager& r = roster();
  struct Case {
    Key key;
    Manager* manager;
  } weapons[] = {{Key::Keypad1, r.rocketManager},  {Key::Keypad2, r.kunaiManager}, {Key::Keypad4, r.missileManager},
                 {Key::Keypad6, r.boomerangManager}, {Key::Keypad8, r.drillManager}};
  for (const Case& c : weapons) {
    // Noted before the key is pressed, because the press itself changes both values.
    const bool owned = c.manager->bought;
    const int level = c.manager->level;
    // The new frame begins before the key goes down, so the press belongs to it. CheckKeys is then
    // called directly instead of stepping the scene, and the key is released before the next case.
    Input::NewFrame();
    Input::SetKey(c.key, true);
    r.CheckKeys();
    Input::SetKey(c.key, false);
    if (owned)
      EXPECT_EQ(c.manager->level, level + 1) << static_cast<int>(c.key);
    else
      EXPECT_TRUE(c.manager->bought) << static_cast<int>(c.key);
  }
  struct ModuleCase {
    Key key;
    Module* module;
  } modules[] = {{Key::Digit0, r.armor}, {Key::Digit1, r.magnet}, {Key::Digit6, r.attackSpeed},
                 {Key::Digit7, r.range}, {Key::Digit8, r.damage}, {Key::Digit9, r.duration}};
  for (const ModuleCase& c : modules) {
    if (!c.module) continue;  // the module is not built in this scene
    Input::NewFrame();
    Input::SetKey(c.key, true);
    r.CheckKeys();
    Input::SetKey(c.key, false);
    EXPECT_TRUE(c.module->bought) << static_cast<int>(c.key);
  }
  // Input is shared by the whole program, so a last new frame keeps the final press from reaching
  // the next test.
  Input::NewFrame();
}

}  // namespace
}  // namespace weapons_test
