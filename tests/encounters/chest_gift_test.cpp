// The chest's gifts in the whole game scene: drawn from the level-up offers
// and applied at once, the heal once nothing is left to offer.
#include <gtest/gtest.h>

#include "progression/chest_panel.h"
#include "fixture/session_fixture.h"
#include "platform/log/log.h"
#include "platform/ui/ui_elements.h"
#include "weapons/info.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "weapons/weapon_manager.h"

namespace {

using namespace swarmfall;

class ChestGiftTest : public session_test::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    platform::Log::SetMinimum(platform::LogLevel::Warning);  // every upgrade is logged as an analytics event
  }
};

int OwnedLevels(const WeaponManager& roster) {
  int sum = 0;
  for (const Info* i : roster.ownedWeaponList) sum += i->ManagerLevel() + 1;
  for (const Info* i : roster.ownedModuleList) sum += i->ManagerLevel() + 1;
  return sum;
}

TEST_F(ChestGiftTest, FourGiftsAreFourUpgradesFromTheOffers) {
  BuildAndStart();
  WeaponManager& roster = *WeaponManager::scr;
  ChestPanel& panel = *ChestPanel::scr;
  const int before = OwnedLevels(roster);
  GameManager::instance->Pause(true);
  panel.Open(4);
  ASSERT_EQ(panel.gifts().size(), 4u);
  for (const ChestPanel::Gift& g : panel.gifts()) {
    EXPECT_NE(g.name, "Heal");
    EXPECT_FALSE(g.icon.empty()) << g.name << " shows its icon";
  }
  EXPECT_EQ(OwnedLevels(roster), before + 4) << "each gift bought or raised one item";
  // Revealed one by one: none at the opening, then a row at each step, all before the card may close.
  EXPECT_EQ(panel.revealed(), 0);
  EXPECT_EQ(panel.rows[0].group->alpha, 0.0f);
  StepSeconds(ChestPanel::kFirstReveal + 0.02f);
  EXPECT_EQ(panel.revealed(), 1);
  StepSeconds(ChestPanel::kRevealStep);
  EXPECT_EQ(panel.revealed(), 2);
  EXPECT_EQ(panel.rows[3].group->alpha, 0.0f) << "the last still to come";
  StepSeconds(ChestPanel::kSettleSeconds + 0.05f - ChestPanel::kFirstReveal - 0.02f - ChestPanel::kRevealStep);
  EXPECT_EQ(panel.revealed(), 4);
  for (const ChestPanel::Row& row : panel.rows) EXPECT_EQ(row.group->alpha, 1.0f);
  panel.Close();
  EXPECT_FALSE(GameManager::instance->pause);
}

TEST_F(ChestGiftTest, WithNothingLeftToOfferAGiftIsTheHeal) {
  BuildAndStart();
  WeaponManager& roster = *WeaponManager::scr;
  // Every item at its top and evolved where it can: nothing is left to offer.
  for (int round = 0; round < 40; ++round) {
    GameManager::instance->Pause(true);
    ChestPanel::scr->Open(4);
    StepSeconds(ChestPanel::kSettleSeconds + 0.05f);
    ChestPanel::scr->Close();
  }
  Player& player = *Player::scr;
  player.health = 10;
  GameManager::instance->Pause(true);
  ChestPanel::scr->Open(2);
  ASSERT_EQ(ChestPanel::scr->gifts().size(), 2u);
  for (const ChestPanel::Gift& g : ChestPanel::scr->gifts()) EXPECT_EQ(g.name, "Heal");
  EXPECT_EQ(player.health, std::min(player.baseHealth, 10 + 2 * (player.baseHealth * roster.healPerc / 100)));
}

}  // namespace
