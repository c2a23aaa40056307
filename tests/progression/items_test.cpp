// The item records and the slots: the description chosen for the next offer,
// the texts and their numbers against the tables, icon sizes, the names the
// upgrades are reported under, the slots, and a run restored with weapons and
// modules.
#include "progression_fixture.h"

#include <cstdio>

#include "platform/resources/resources.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "session/save_data.h"
#include "session/save_file.h"

namespace progression_test {
namespace {

// Follows currentInfo, the block the next offer will show: infos[0] while the item is not owned,
// infos[n] once infoLvl is n, and evolveInfo when the five ordinary levels are used up. The armor
// covers the first steps, the kunai the last one.
TEST_F(ProgressionTest, TheNextOfferShowsTheBlockOfTheNextLevelAndTheEvolutionAtTheTop) {
  StartRun();
  Info& armor = *module(Modules::Armor).info;
  EXPECT_EQ(armor.currentInfo, &armor.infos[0]) << "not owned: the purchase";
  armor.Refresh(0);
  module(Modules::Armor).LevelUp();
  EXPECT_EQ(armor.infoLvl, 1);
  EXPECT_EQ(armor.currentInfo, &armor.infos[1]);
  Info& kunai = *weapon(Weapons::Kunai).info;  // bought by the start
  // The purchase left the kunai at level 0, so four level-ups bring it to 4, the last ordinary
  // level, and the evolution is the next thing on offer.
  LevelUp(weapon(Weapons::Kunai), 4);
  EXPECT_EQ(kunai.currentInfo, &kunai.evolveInfo);
  // The partner module has to be owned before Upgrade() is called, or the kunai would not be ready
  // to evolve.
  module(Modules::AttackSpeed).LevelUp();
  kunai.Upgrade();  // picks the evolution
  EXPECT_TRUE(kunai.evolved);
  EXPECT_EQ(kunai.level, 4) << "the record keeps level 4";
  EXPECT_EQ(kunai.ManagerLevel(), 5) << "the upgrade is reported at 5, sent as 6";
}

// Every record has a title and five blocks, and each statistic line carries
// the numbers of the item's own table: a weapon's row k (and k - 1), a
// module's percentage of level k (and k - 1).
TEST_F(ProgressionTest, EveryRecordHasItsTextsAndTheirNumbersAreTheTables) {
  Build();
  // Looks for the text anywhere in any line of the block, so callers pass the label, percent sign
  // or arrow along with a number to tie it to its place.
  auto has = [](const Info::LevelInfos& b, const std::string& s) {
    for (const std::string& l : b.infos)
      if (l.find(s) != std::string::npos) return true;
    return false;
  };
  int records = 0;
  for (Info* r : roster().weaponInfos) {
    ++records;
    EXPECT_FALSE(r->itemName.empty());
    ASSERT_EQ(r->infos.size(), 5u) << r->itemName;
    EXPECT_FALSE(r->evolveInfo.infos.empty()) << r->itemName;
  }
  ASSERT_EQ(roster().moduleInfos.size(), 10u);
  for (int i = 0; i < WeaponManager::kModuleCount; ++i) {
    const Module& m = module(static_cast<Modules>(i));
    const Info& r = *m.info;
    ++records;
    // This must stop the test, not just record a failure: the checks below index blocks 0 to 4.
    ASSERT_EQ(r.infos.size(), 5u) << r.itemName;
    EXPECT_TRUE(has(r.infos[0], std::to_string(m.levelStats[0]) + "%")) << r.itemName;
    // Block 0 is the purchase and shows one percentage, so pairs start at block 1. With 40 at
    // level 1, block 1 has to contain "40%" and block 2 "40% → ".
    for (int k = 1; k < 5; ++k)
      EXPECT_TRUE(has(r.infos[static_cast<std::size_t>(k)], std::to_string(m.levelStats[static_cast<std::size_t>(k - 1)]) + "% \u2192 ") &&
                  has(r.infos[static_cast<std::size_t>(k)], std::to_string(m.levelStats[static_cast<std::size_t>(k)]) + "%"))
          << r.itemName << " block " << k;
  }
  // Ten modules are asserted above, so 11 means that at least one weapon record was visited too.
  EXPECT_GE(records, 11);
  // The kunai's damage lines, straight from its table.
  const Info& kunai = *weapon(Weapons::Kunai).info;
  const Json& rows = Resources::Load("Weapons/Kunai").Array("levelStats").json();
  const std::string d0 = std::to_string(rows[0]["damage"].get<int>()), d1 = std::to_string(rows[1]["damage"].get<int>());
  // Row 5 holds the evolved weapon, which is why the evolution block runs from row 4 to row 5.
  const std::string d4 = std::to_string(rows[4]["damage"].get<int>()), d5 = std::to_string(rows[5]["damage"].get<int>());
  EXPECT_TRUE(has(kunai.infos[0], "Damage " + d0));
  EXPECT_TRUE(has(kunai.infos[1], "Damage " + d0 + " \u2192 " + d1));
  EXPECT_TRUE(has(kunai.evolveInfo, "Damage " + d4 + " \u2192 " + d5));
  EXPECT_TRUE(has(module(Modules::AttackSpeed).info->infos[0], "Evolves the " + kunai.itemName));
}

TEST_F(ProgressionTest, IconsAreRegisteredPicturesSizedToTheirTargetHeight) {
  Build();
  for (Info* r : roster().weaponInfos) {
    EXPECT_NE(SpriteLibrary::Find(r->upgradeIcon), nullptr) << r->itemName << ": " << r->upgradeIcon;
    EXPECT_NE(SpriteLibrary::Find(r->evolutionIcon), nullptr) << r->itemName << ": " << r->evolutionIcon;
    // Only the height is fixed by the target; the width follows the picture's own proportions, as
    // the made-up picture below shows.
    EXPECT_FLOAT_EQ(r->upgradeIconSize.y, r->maxUpgradeIconSize);
    EXPECT_FLOAT_EQ(r->slotIconSize.y, r->maxSlotIconSize);
  }
  for (Info* r : roster().moduleInfos) {
    EXPECT_NE(SpriteLibrary::Find(r->upgradeIcon), nullptr) << r->itemName;
    EXPECT_NE(SpriteLibrary::Find(r->evoIcon), nullptr) << r->itemName << ": " << r->evoIcon;
  }
  // A picture twice as wide as high at a target height of 100 is 200 x 100.
  SpriteDef wide;
  wide.size = {256, 128};
  // Registered before Resize() runs, because the record holds just a name and the picture's size
  // comes from the library. The scale is 100 / 128 = 0.78125, and 256 * 0.78125 = 200.
  SpriteLibrary::Register("test_wide", wide);
  Info& r = *weapon(Weapons::Kunai).info;
  r.upgradeIcon = "test_wide";
  r.evoIcon.clear();
  r.maxUpgradeIconSize = 100.0f;
  // An arbitrary size that no calculation here would produce, so any write to it shows up in the
  // last check.
  r.evoIconSize = {7, 9};
  r.Resize();
  EXPECT_FLOAT_EQ(r.upgradeIconSize.x, 200.0f);
  EXPECT_FLOAT_EQ(r.upgradeIconSize.y, 100.0f);
  EXPECT_EQ(r.evoIconSize, (Vector2{7, 9})) << "no partner icon: its size is left alone";
}

TEST_F(ProgressionTest, UpgradesAreReportedUnderTheirFixedNames) {
  Build();
  // One bare record, tied to no manager, is initialised again for each kind; every Init() must
  // replace the name left by the one before.
  Info r;
  r.Init(Weapons::Flamethrower);
  // The reported name has a capital T that the enumerator lacks, so it cannot be derived from the
  // enumerator's spelling.
  EXPECT_STREQ(r.UpgradeName(), "FlameThrower");
  r.Init(Weapons::Kunai);
  EXPECT_STREQ(r.UpgradeName(), "Kunai");
  r.Init(Weapons::Circle5);
  EXPECT_STREQ(r.UpgradeName(), "Circle5");
  r.Init(Modules::ExpGain, Weapons::Meteor, true);
  EXPECT_STREQ(r.UpgradeName(), "ExpGain");
  // There are ten modules, so 12 is outside the range and must give an empty name, not a null
  // pointer or a neighbour's name.
  r.Init(static_cast<Modules>(12), Weapons::Meteor, false);
  EXPECT_STREQ(r.UpgradeName(), "");
  r.Upgrade();  // an item outside the kinds does nothing
}

TEST_F(ProgressionTest, SlotsFillInPurchaseOrderAndAnEvolutionSwapsOnlyItsIcon) {
  StartRun();
  SlotManager& slots = *SlotManager::scr;
  const Info& kunai = *weapon(Weapons::Kunai).info;
  // Slots are indexed directly below, and each item the roster allows needs one, so too few slots
  // ends the test here.
  ASSERT_GE(slots.weaponSlots.size(), static_cast<std::size_t>(roster().maxWeaponCount));
  ASSERT_GE(slots.moduleSlots.size(), static_cast<std::size_t>(roster().maxModuleCount));
  EXPECT_EQ(kunai.slotIndex, 0) << "the start weapon fills slot 0";
  EXPECT_TRUE(shown(slots.weaponSlots[0].icon->gameObject()));
  EXPECT_FALSE(shown(slots.weaponSlots[0].lockImg->gameObject()));
  EXPECT_EQ(slots.weaponSlots[0].icon->sprite, kunai.upgradeIcon);
  EXPECT_FALSE(shown(slots.weaponSlots[1].icon->gameObject()));
  EXPECT_TRUE(shown(slots.weaponSlots[1].lockImg->gameObject()));

  Manager* second = nullptr;
  for (Info* r : roster().weaponInfos)
    if (!r->open && !second) {
      // A record that is not a weapon falls back to the kunai's manager, which the assertion after
      // the loop then rejects.
      second = roster().ManagerOf(r->type == Info::Types::Weapon ? r->weapon : Weapons::Kunai);
      break;
    }
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, &weapon(Weapons::Kunai));
  second->LevelUp();
  EXPECT_EQ(second->info->slotIndex, 1) << "the next weapon bought fills slot 1";
  EXPECT_EQ(slots.weaponSlots[1].icon->sprite, second->info->upgradeIcon);
  LevelUp(*second, 4);
  EXPECT_EQ(slots.weaponSlots[1].icon->sprite, second->info->upgradeIcon) << "levelling keeps the icon";
  // Buys whichever module names this weapon as the one it evolves, so the test does not depend on
  // which weapon was found.
  for (int i = 0; i < WeaponManager::kModuleCount; ++i) {
    Module& m = module(static_cast<Modules>(i));
    if (m.evolves == second->info->weapon) m.LevelUp();
  }
  // The sixth level-up: one bought the weapon, four took it to level 4, and with the partner owned
  // this one evolves it.
  second->LevelUp();
  ASSERT_TRUE(second->evolved);
  EXPECT_EQ(slots.weaponSlots[1].icon->sprite, second->info->evolutionIcon);
  EXPECT_EQ(slots.weaponSlots[0].icon->sprite, kunai.upgradeIcon) << "the other slots stay";
  // No other module has been bought in this run, so the partner is first in the owned list and
  // sits in module slot 0.
  EXPECT_EQ(slots.moduleSlots[0].icon->sprite, roster().ownedModuleList[0]->upgradeIcon) << "the partner's module slot";
  EXPECT_EQ(slots.moduleSlots[0].icon->gameObject()->GetComponent<UIRect>()->sizeDelta,
            roster().ownedModuleList[0]->slotIconSize);
}

// The run on disk, back in a new scene by replaying every item's level-ups,
// weapons first: slots, the modules' effects and evolution readiness return.
TEST_F(ProgressionTest, ARunWithWeaponsAndModulesComesBackFromTheSaveFile) {
  StartRun();
  LevelUp(weapon(Weapons::Kunai), 2);
  module(Modules::Armor).LevelUp();
  Module& max = module(Modules::MaxHealth);
  ASSERT_EQ(max.levelStats[1], 40) << "the content's second level is +40 %";
  // The first level-up buys the module at level 0 and the second takes it to level 1, whose
  // percentage is levelStats[1].
  LevelUp(max, 2);  // +40 %
  // Set after the level-ups and before the save, so the file holds a health that the module's
  // bonus did not produce.
  player().health = 120;
  scene.gameManager->Save(false);
  SaveData read;
  ASSERT_TRUE(SaveFile::Read(SA::Hide::savePath(), read));
  ASSERT_EQ(read.weaponDatas.size(), 1);
  EXPECT_EQ(read.weaponDatas.items[0].index, 2);
  EXPECT_EQ(read.weaponDatas.items[0].level, 2);
  ASSERT_EQ(read.moduleDatas.size(), 2);
  // Modules are saved in purchase order, armor first, each under its kind's index; the slots after
  // the reload rely on that order.
  EXPECT_EQ(read.moduleDatas.items[0].index, 0);
  EXPECT_EQ(read.moduleDatas.items[1].index, 5);

  RebuildFrom(read);
  EXPECT_EQ(weapon(Weapons::Kunai).level, 2);
  EXPECT_TRUE(module(Modules::Armor).bought);
  // Levels count from 0, so a module bought once is at level 0 and ownership has to be checked
  // through bought.
  EXPECT_EQ(module(Modules::Armor).level, 0);
  EXPECT_EQ(roster().ownedModuleList.size(), 2u);
  EXPECT_EQ(module(Modules::MaxHealth).level, 1);
  // The restored health is the base the +40 % applies to again: 120 -> 168.
  EXPECT_EQ(player().health, 120);
  // 120 * 1.4 = 168: the bonus raises the base while the current health stays at the saved 120.
  EXPECT_EQ(player().baseHealth, 168);
  EXPECT_EQ(SlotManager::scr->moduleSlots[1].icon->sprite, module(Modules::MaxHealth).info->upgradeIcon);
  // Replaying the level-ups must not leave the player facing a card choice when the run resumes.
  EXPECT_FALSE(panel().isOpen());
}

}  // namespace
}  // namespace progression_test
