// The level-up offers: the candidate pool and its limits, the draw, what a
// card shows, the heal, the pick and what follows it, the input grace and the
// autopilot's choice.
#include "progression_fixture.h"

#include <algorithm>
#include <set>

#include "app/autopilot.h"
#include "platform/animation/clip_player.h"
#include "platform/input/input.h"
#include "platform/ui/ui_elements.h"
#include "platform/random/random.h"
#include "progression/offer_pool.h"
#include "weapons/kunai_manager.h"
#include "session/ui_manager.h"

namespace progression_test {
namespace {

// Narrows what the scene offers, so that a test knows which records a draw can produce. Offer
// replaces only the roster's lists of records on offer; what the run already owns stays owned and
// keeps its level. Records are compared by pointer, which is why W and M return the item's own
// Info.
class OffersTest : public ProgressionTest {
 protected:
  // The scene offers only these records (scene data the tests narrow).
  void Offer(std::vector<Info*> weapons, std::vector<Info*> modules) {
    roster().weaponInfos = std::move(weapons);
    roster().moduleInfos = std::move(modules);
  }
  std::vector<Info*> Pool() {
    std::vector<Info*> pool;
    OfferPool::Candidates(roster(), pool);
    return pool;
  }
  Info* W(Weapons w) { return weapon(w).info; }
  Info* M(Modules m) { return module(m).info; }
};

TEST_F(OffersTest, ThePoolDropsMaxedAndEvolvedItemsAndKeepsAnEvolvableTopWeapon) {
  StartRun();
  Offer({W(Weapons::Kunai), W(Weapons::Rocket)}, {M(Modules::Armor), M(Modules::AttackSpeed)});
  EXPECT_EQ(Pool(), (std::vector<Info*>{W(Weapons::Kunai), W(Weapons::Rocket), M(Modules::Armor), M(Modules::AttackSpeed)}))
      << "weapons first, then modules, in the roster's order";
  // The starting kunai is already owned at level 0, so four calls reach the top level. Armor still
  // has to be bought, so it takes five.
  LevelUp(weapon(Weapons::Kunai), 4);
  LevelUp(module(Modules::Armor), 5);
  EXPECT_EQ(Pool(), (std::vector<Info*>{W(Weapons::Rocket), M(Modules::AttackSpeed)}))
      << "a top-level weapon without its partner and a top-level module are gone";
  // Buying the partner sets canEvolve, which brings the top-level kunai back at its old place at
  // the front of the pool.
  module(Modules::AttackSpeed).LevelUp();  // the kunai's partner
  EXPECT_EQ(Pool(), (std::vector<Info*>{W(Weapons::Kunai), W(Weapons::Rocket), M(Modules::AttackSpeed)}))
      << "back as an evolution";
  // At the top level with the partner owned, the next LevelUp evolves the weapon.
  weapon(Weapons::Kunai).LevelUp();
  EXPECT_TRUE(weapon(Weapons::Kunai).evolved);
  EXPECT_EQ(Pool(), (std::vector<Info*>{W(Weapons::Rocket), M(Modules::AttackSpeed)})) << "an evolved weapon is never offered";
}

TEST_F(OffersTest, AtTheSlotLimitsOnlyOwnedItemsAreOffered) {
  StartRun();  // owns the kunai
  // The kunai already fills the single weapon slot, while one of the two module slots stays free
  // after Heal is bought, so at first only new weapons are shut out.
  roster().maxWeaponCount = 1;
  roster().maxModuleCount = 2;
  module(Modules::Heal).LevelUp();
  std::vector<Info*> pool = Pool();
  EXPECT_EQ(pool.front(), W(Weapons::Kunai));
  EXPECT_EQ(std::count_if(pool.begin(), pool.end(), [](Info* r) { return r->type == Info::Types::Weapon; }), 1)
      << "no new weapon with the weapon slots full";
  // The second module fills the last slot; from here the pool is exactly the three owned items.
  module(Modules::Speed).LevelUp();
  EXPECT_EQ(Pool(), (std::vector<Info*>{W(Weapons::Kunai), M(Modules::Heal), M(Modules::Speed)}));
}

TEST_F(OffersTest, TheDrawNeverRepeatsARecordAndIsTheSameForTheSameSeed) {
  StartRun();
  std::vector<std::vector<Info*>> first;
  for (int run = 0; run < 2; ++run) {
    // Both runs start from the same seed, and no card is picked in between. Levels and the pool
    // therefore stay the same, and the draws can differ only through the generator.
    platform::Random::InitState(42);
    std::vector<std::vector<Info*>> draws;
    for (int n = 0; n < 30; ++n) {
      panel().Show(true);
      // The set is new for each draw: a record may come back on a later panel, but not twice on
      // the same one.
      std::set<Info*> seen;
      std::vector<Info*> shown;
      for (int i = 0; i < 3; ++i) {
        ASSERT_NE(card(i).uiInfo, nullptr);
        EXPECT_TRUE(seen.insert(card(i).uiInfo).second) << "offered twice in one draw";
        shown.push_back(card(i).uiInfo);
      }
      draws.push_back(shown);
      panel().Show(false);
    }
    if (run == 0) {
      first = draws;
    } else {
      EXPECT_EQ(draws, first) << "the run's seeded generator draws";
    }
  }
}

// One scene, panel after panel: each shows what its own draw gives, and the
// first card's pick buys or heals by that panel alone.
TEST_F(OffersTest, EachPanelShowsAndAppliesItsOwnDraw) {
  // One row of the table: what the roster offers and what the panel must then show. At most three
  // cards appear, so four candidates still give three, and an empty pool gives one card, the heal.
  struct Panel {
    std::vector<Weapons> weapons;
    std::vector<Modules> modules;
    int cards;  ///< cards shown
    bool heal;  ///< card 0 is the heal
  };
  // The order of the rows matters, because each panel inherits the cards and the heal flag of the
  // one before. A row with more cards follows one with fewer to check that hidden cards return,
  // and the last row follows a heal to check that giveHeal is cleared.
  const Panel panels[] = {
      {{Weapons::Kunai}, {Modules::Armor}, 2, false},
      {{Weapons::Kunai}, {}, 1, false},
      {{}, {}, 1, true},
      {{Weapons::Rocket, Weapons::Missile, Weapons::Saw}, {Modules::Armor}, 3, false},  // cards come back
      {{}, {}, 1, true},
      {{Weapons::Rocket}, {}, 1, false},  // a candidate returns: the pick buys it, not a heal
  };
  StartRun();
  // A high maximum leaves room above the 100 health set for each panel, so a heal cannot be hidden
  // by a full bar.
  player().baseHealth = 1000;
  for (std::size_t n = 0; n < std::size(panels); ++n) {
    const Panel& p = panels[n];
    std::vector<Info*> weapons, modules;
    for (Weapons w : p.weapons) weapons.push_back(W(w));
    for (Modules m : p.modules) modules.push_back(M(m));
    Offer(weapons, modules);
    player().health = 100;
    panel().Show(true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(card(i).go), i < p.cards) << "panel " << n << ", card " << i;
    EXPECT_EQ(panel().giveHeal, p.heal) << "panel " << n;
    // Level and ownership are read before the pick, since Selected changes them. The null check
    // covers a heal card that carries no record.
    Info* offered = card(0).uiInfo;
    const int levelBefore = offered ? offered->level : 0;
    const bool ownedBefore = offered && offered->open;
    panel().Selected(0);
    if (p.heal) {
      EXPECT_GT(player().health, 100) << "panel " << n << " heals";
    } else {
      EXPECT_EQ(player().health, 100) << "panel " << n << " does not heal";
      ASSERT_NE(offered, nullptr);
      // A new item only has to become owned, as buying leaves it at level 0. An item owned before
      // must also gain a level or evolve.
      EXPECT_TRUE(offered->open && (!ownedBefore || offered->level == levelBefore + 1 || offered->evolved))
          << "panel " << n << " buys or levels " << offered->itemName;
    }
  }
}

TEST_F(OffersTest, AnEmptyPoolOffersTheHeal) {
  StartRun();
  Offer({}, {});
  player().baseHealth = 200;
  player().health = 50;
  panel().Show(true);
  // The heal card is not counted as an upgrade, so the count is 0 although one card shows.
  EXPECT_EQ(panel().upgradeCount, 0);
  EXPECT_EQ(card(0).title->text, "Heal");
  EXPECT_EQ(card(0).info->text, "+%" + std::to_string(roster().healPerc));
  EXPECT_EQ(card(0).icon->sprite, panel().heart);
  EXPECT_FALSE(shown(card(0).shodowStar));
  EXPECT_FALSE(shown(card(0).evolveStar));
  EXPECT_TRUE(panel().giveHeal);
  const std::size_t owned = roster().ownedWeaponList.size();
  panel().Selected(0);
  // The heal is a share of the maximum, not of current health. With healPerc at 30, for example,
  // 200 * 30 / 100 = 60 takes the player from 50 to 110.
  EXPECT_EQ(player().health, 50 + 200 * roster().healPerc / 100);
  EXPECT_EQ(roster().ownedWeaponList.size(), owned) << "the heal applies no upgrade";
}

TEST_F(OffersTest, CardsShowNewItemsLevelsAndEvolutions) {
  StartRun();
  // Two calls take the starting kunai from level 0 to 2, which stands for three stars, since level
  // 0 is the first.
  LevelUp(weapon(Weapons::Kunai), 2);  // level index 2: the next upgrade is the fourth star
  Offer({W(Weapons::Kunai)}, {M(Modules::AttackSpeed)});
  panel().Show(true);
  // The draw may put the two candidates in either order, so the cards are told apart by their
  // record, not by position.
  UpgradeButton& k = card(0).uiInfo == W(Weapons::Kunai) ? card(0) : card(1);
  UpgradeButton& a = &k == &card(0) ? card(1) : card(0);
  EXPECT_FALSE(shown(k.newText));
  EXPECT_TRUE(shown(k.weaponTop));
  EXPECT_TRUE(shown(k.weaponBack));
  EXPECT_EQ(LitStars(k), 4);
  EXPECT_EQ(*k.stars[3]->GetComponent<ClipPlayer>()->playing(), "StarFade") << "the newest star fades";
  EXPECT_EQ(*k.stars[2]->GetComponent<ClipPlayer>()->playing(), "StarIdle");
  EXPECT_EQ(k.title->text, W(Weapons::Kunai)->itemName);
  std::string lines;
  // The text is that of the level on offer, one above the current one: level 2 shows infos[3].
  for (const std::string& l : W(Weapons::Kunai)->infos[3].infos) lines += l + "\n";
  EXPECT_EQ(k.info->text, lines) << "each line ends with a line break, the last one too";
  EXPECT_TRUE(shown(a.newText));
  EXPECT_TRUE(shown(a.moduleTop));
  EXPECT_EQ(LitStars(a), 1);
  EXPECT_TRUE(shown(a.evo)) << "the module makes a weapon evolvable";
  EXPECT_EQ(a.evoIcon->sprite, W(Weapons::Kunai)->upgradeIcon);
  // The panel is closed before the items change, so the next Show draws from the new state.
  panel().Show(false);

  // Two more calls bring the kunai from level 2 to 4, and buying the partner makes it ready to
  // evolve. As the only candidate it must then land on card 0.
  LevelUp(weapon(Weapons::Kunai), 2);
  module(Modules::AttackSpeed).LevelUp();
  Offer({W(Weapons::Kunai)}, {});
  panel().Show(true);
  UpgradeButton& e = card(0);
  EXPECT_EQ(e.uiInfo, W(Weapons::Kunai));
  EXPECT_TRUE(shown(e.evolveStar));
  EXPECT_TRUE(shown(e.evoTop));
  EXPECT_TRUE(shown(e.evoBack));
  EXPECT_FALSE(shown(e.weaponTop));
  EXPECT_FALSE(shown(e.shodowStar));
  // An evolution has no level to count, so the ordinary stars stay dark and evolveStar stands in
  // for them.
  EXPECT_EQ(LitStars(e), 0);
  EXPECT_EQ(e.icon->sprite, W(Weapons::Kunai)->evolutionIcon);
}

TEST_F(OffersTest, APickUpgradesResumesEmptiesTheBarAndRefreshesTheWeapons) {
  StartRun();
  Offer({}, {M(Modules::AttackSpeed)});
  player().GainXP(1000.0f);  // one level
  ASSERT_TRUE(panel().isOpen());
  EXPECT_TRUE(scene.gameManager->pause);
  // Selected is called directly and takes effect at once; the input grace holds back only keys and
  // taps.
  panel().Selected(0);
  EXPECT_FALSE(panel().isOpen());
  EXPECT_FALSE(scene.gameManager->pause);
  EXPECT_TRUE(module(Modules::AttackSpeed).bought);
  EXPECT_FLOAT_EQ(scene.ui->xpTarget(), 0.0f);
  // The player's level counts from 0, so the label shows one more than the stored value.
  EXPECT_EQ(scene.ui->levelText->text, std::to_string(player().level + 1));
  auto& kunai = static_cast<ManagerOf<KunaiStats>&>(weapon(Weapons::Kunai));
  // Buying a module alone leaves weapon stats as they were, so a shorter cooldown proves that the
  // pick also refreshed the roster.
  EXPECT_LT(kunai.currentStats.cooldown, kunai.levelStats[0].cooldown) << "the bonus reached the weapon";
}

TEST_F(OffersTest, PicksWaitForTheGraceThenComeByTapKeyOrCursor) {
  StartRun();
  panel().Show(true);
  // The record is kept now because the test still needs it after the panel has closed.
  Info* third = card(2).uiInfo;
  Press(Key::Digit3);
  EXPECT_TRUE(panel().isOpen()) << "a key in the first 0.3 s does nothing";
  EXPECT_FALSE(card(0).control->interactable) << "nor does a tap";
  // Press has already stepped one frame, so a further full grace period is enough to pass the
  // limit.
  StepSeconds(Upgrades::kInputGrace);
  EXPECT_TRUE(card(0).control->interactable);
  Press(Key::Digit3);
  EXPECT_FALSE(panel().isOpen());
  EXPECT_TRUE(third->open) << "key 3 took the third card";

  panel().Show(true);
  // Opening the panel starts a new grace period. No key press has stepped a frame this time, so
  // one is added to get past the limit.
  StepSeconds(Upgrades::kInputGrace + kFrame);
  Info* second = card(1).uiInfo;
  // The whole roster is on offer here, so the second card may be a new item or an owned one, and
  // the check at the end depends on which.
  const bool wasOpen = second->open;
  const int wasLevel = second->level;
  Press(Key::Down);
  EXPECT_TRUE(panel().isOpen());
  EXPECT_EQ(panel().cursor, 1);
  EXPECT_TRUE(shown(card(1).highlight));
  Press(Key::Enter);
  EXPECT_FALSE(panel().isOpen());
  EXPECT_TRUE(second->open);
  // Only an item that was already owned gains a level; a new one is bought at level 0.
  if (wasOpen) {
    EXPECT_EQ(second->level, wasLevel + 1);
  }
}

TEST_F(OffersTest, TheAutopilotPrefersEvolutionsThenOwnedWeaponsThenNewWeaponsThenModules) {
  StartRun();
  // Three candidates fill the three cards, so all of them are showing and the choice cannot depend
  // on what the draw left out.
  Offer({W(Weapons::Kunai), W(Weapons::Rocket)}, {M(Modules::Armor)});
  panel().Show(true);
  const int pick = Autopilot::ChooseOffer(panel());
  // This must hold before the index is used: card() casts it to an unsigned type, and a negative
  // value would read far outside the buttons.
  ASSERT_GE(pick, 0);
  EXPECT_EQ(card(pick).uiInfo, W(Weapons::Kunai)) << "the owned weapon";
  panel().Show(false);
  Offer({W(Weapons::Rocket)}, {M(Modules::Armor)});
  panel().Show(true);
  EXPECT_EQ(card(Autopilot::ChooseOffer(panel())).uiInfo, W(Weapons::Rocket)) << "a new weapon before a module";
  panel().Show(false);
  // The kunai reaches its top level and its partner is bought, so the next panel holds an
  // evolution, a new weapon and an owned module together.
  LevelUp(weapon(Weapons::Kunai), 4);
  module(Modules::AttackSpeed).LevelUp();
  Offer({W(Weapons::Rocket), W(Weapons::Kunai)}, {M(Modules::AttackSpeed)});
  panel().Show(true);
  EXPECT_EQ(card(Autopilot::ChooseOffer(panel())).uiInfo, W(Weapons::Kunai)) << "the evolution first";
}

// A chest's first gift: an evolution that is ready, else the partner module
// of the owned weapon nearest its top; nothing when neither is in the pool.
TEST_F(OffersTest, TheChestFavoursAReadyEvolutionThenThePartnerOfTheTopWeapon) {
  StartRun();
  Offer({W(Weapons::Kunai), W(Weapons::Rocket)}, {M(Modules::Armor), M(Modules::Damage), M(Modules::AttackSpeed)});
  weapon(Weapons::Rocket).LevelUp();
  // The first call above bought the rocket at level 0, and these two bring it to 2, while the
  // kunai is still at 0. The favourite is therefore the rocket's partner.
  LevelUp(weapon(Weapons::Rocket), 2);  // the rocket (partner: Damage) is ahead of the kunai (AttackSpeed)
  std::vector<Info*> pool = Pool();
  EXPECT_EQ(OfferPool::TakeFavourite(roster(), pool), M(Modules::Damage));
  // Removing the gift from the caller's list keeps a later draw from that list from giving it
  // again.
  EXPECT_EQ(std::count(pool.begin(), pool.end(), M(Modules::Damage)), 0) << "taken from the pool";
  LevelUp(weapon(Weapons::Kunai), 4);
  module(Modules::AttackSpeed).LevelUp();
  // The pool is built afresh because the last call removed Damage from it and the kunai has become
  // evolvable since.
  pool = Pool();
  EXPECT_EQ(OfferPool::TakeFavourite(roster(), pool), W(Weapons::Kunai)) << "the ready evolution first";
  // The rocket is below its top level, so it is no ready evolution, and its partner Damage is no
  // longer offered. Neither rule finds a record.
  Offer({W(Weapons::Rocket)}, {M(Modules::Armor)});
  pool = Pool();
  EXPECT_EQ(OfferPool::TakeFavourite(roster(), pool), nullptr) << "no partner in the pool: the gift is drawn";
}

// The balance runs' other card rules: modules first, the first card, any card.
TEST_F(OffersTest, TheAutopilotCanPickModulesFirstTheFirstCardOrAnyCard) {
  StartRun();
  Offer({W(Weapons::Kunai), W(Weapons::Rocket)}, {M(Modules::Armor)});
  panel().Show(true);
  EXPECT_EQ(card(Autopilot::ChooseOffer(panel(), PilotPick::Modules, 0)).uiInfo, M(Modules::Armor));
  EXPECT_EQ(Autopilot::ChooseOffer(panel(), PilotPick::First, 0), 0);
  std::set<int> picked;
  // The roll is passed in instead of being drawn inside, so the result can be repeated; six
  // consecutive rolls must reach all three cards.
  for (std::uint64_t roll = 0; roll < 6; ++roll) picked.insert(Autopilot::ChooseOffer(panel(), PilotPick::Random, roll));
  EXPECT_EQ(picked, (std::set<int>{0, 1, 2})) << "every card showing can come up, and only those";
  panel().Show(false);
  Offer({W(Weapons::Kunai)}, {});
  panel().Show(true);
  // A roll of 5 is larger than the number of cards showing and must still land on the only one,
  // never on a hidden card.
  EXPECT_EQ(Autopilot::ChooseOffer(panel(), PilotPick::Random, 5), 0) << "one card showing: that one";
}

}  // namespace
}  // namespace progression_test
