// The HUD's countdown and bars, and the level order with its loops.
#include <gtest/gtest.h>

#include <vector>

#include "encounters/boss.h"
#include "encounters/spawn_manager.h"
#include "fixture/session_fixture.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_elements.h"
#include "session/level_spawn_manager.h"
#include "session/ui_manager.h"
#include "session/save_data.h"
#include "shell/sa.h"

using namespace platform;
using namespace swarmfall;

namespace {

// Checks the revive countdown and experience bar on a bare World, the order in which layouts are
// chosen, and how much stronger enemies get with each loop. The first tests set up a UIManager,
// LevelSpawnManager or EnemyStrength by hand, while LoopStrengthTest builds the session scene
// twice at different save levels and compares the results. Save levels and loops count from 0 and
// layouts from 1, and the expected numbers rest on that.
TEST(UIManagerTest, CountdownShowsTheWholeSecondsLeftRoundedUp) {
  struct Case { float left; int shown; };
  // The number shown is the whole part of the time left plus one, so an exact second shows the
  // number above it: 9.0 gives 10, and 0.0 still gives 1.
  const Case cases[] = {{10.0f, 11}, {9.98f, 10}, {9.0f, 10}, {8.99f, 9}, {1.0f, 2}, {0.2f, 1}, {0.0f, 1}};
  for (const Case& c : cases) EXPECT_EQ(UIManager::CountdownSeconds(c.left), c.shown) << c.left;
}

TEST(UIManagerTest, RevivePanelRestartsTheCountdownWithAFullDial) {
  World world;
  // Created inactive so that the panel, texts and images are wired before SetActive(true) starts
  // the component, which is expected to fill in the level text at once.
  GameObject* go = world.CreateObject("HUD", nullptr, false);
  auto* ui = go->AddComponent<UIManager>();
  GameObject* panel = world.CreateObject("Panel", nullptr, false);
  ui->revivePanel = panel;
  ui->reviveTimeText = world.CreateObject("T")->AddComponent<Text>();
  ui->reviveTimeFill = world.CreateObject("F")->AddComponent<Image>();
  ui->xpBar = world.CreateObject("XP")->AddComponent<Image>();
  ui->levelText = world.CreateObject("L")->AddComponent<Text>();
  go->SetActive(true);
  EXPECT_EQ(ui->levelText->text, "1");  // at creation: level 1, bar aiming at empty
  ui->RevivePanel(true);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(ui->reviveTimeText->text, "10");
  EXPECT_FLOAT_EQ(ui->reviveTimeFill->fillAmount, 1.0f);
  // Five steps of 0.1 s leave 9.5 s, still shown as 10. The dial opens full but then shows the
  // share elapsed, 0.5 / 10 = 0.05, not the share left.
  for (int i = 0; i < 5; ++i) world.Step(0.1f);
  EXPECT_EQ(ui->reviveTimeText->text, "10");
  EXPECT_NEAR(ui->reviveTimeFill->fillAmount, 0.05f, 1e-4f);
  for (int i = 0; i < 10; ++i) world.Step(0.1f);
  EXPECT_EQ(ui->reviveTimeText->text, "9");
  ui->RevivePanel(false);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(ui->reviveCountdownRunning());
  EXPECT_FLOAT_EQ(ui->reviveTimeLeft(), 10.0f);
  // The experience bar jumps only when asked to.
  const float before = ui->xpBar->fillAmount;
  // The level argument counts from 0, so 4 reads as "5". Without the jump only the target moves,
  // to 3 / 4, and the fill stays where it was.
  ui->UpdateXPBar(4, 3.0f, 4.0f, false);
  EXPECT_EQ(ui->levelText->text, "5");
  EXPECT_FLOAT_EQ(ui->xpBar->fillAmount, before);
  EXPECT_FLOAT_EQ(ui->xpTarget(), 0.75f);
  ui->UpdateXPBar(4, 1.0f, 4.0f, true);
  EXPECT_FLOAT_EQ(ui->xpBar->fillAmount, 0.25f);
  world.UnloadScene();
}

struct Order { int saveLevel, levelNumber, layout, loops; };

// One manager runs through the whole table, so a row also fails if something from the previous
// choice lingers. levelName holds the chosen layout's number.
void CheckOrder(int count, std::vector<int> tutorials, const std::vector<Order>& table) {
  LevelSpawnManager m;
  m.levelCount = count;
  m.tutorialLevels = std::move(tutorials);
  for (const Order& o : table) {
    m.ChooseLayout(o.saveLevel);
    EXPECT_EQ(m.levelNumber, o.levelNumber) << "save level " << o.saveLevel;
    EXPECT_EQ(m.levelName, o.layout) << "save level " << o.saveLevel;
    EXPECT_EQ(m.loops, o.loops) << "save level " << o.saveLevel;
  }
}

TEST(LevelSpawnManagerTest, FirstPassInOrderThenLoopsOverTheNonTutorialLayouts) {
  // Eight of the ten layouts take part in loops. Save level 18 is 8 past the first pass: 8 / 8
  // full loops puts it in loop 2, and remainder 0 picks layout 3, the first that is not a
  // tutorial.
  CheckOrder(10, {1, 2},
             {{0, 1, 1, 0}, {5, 6, 6, 0}, {9, 10, 10, 0}, {10, 11, 3, 1}, {17, 18, 10, 1}, {18, 19, 3, 2}, {25, 26, 10, 2}});
}

TEST(LevelSpawnManagerTest, WithoutTutorialsTheLoopRepeatsEveryLayout) {
  CheckOrder(5, {}, {{4, 5, 5, 0}, {5, 6, 1, 1}, {7, 8, 3, 1}, {10, 11, 1, 2}});
}

TEST(LevelSpawnManagerTest, TestingOverridePlaysItsLayoutAtEverySaveLevel) {
  LevelSpawnManager m;
  m.levelCount = 4;
  m.tutorialLevels = {1, 2};
  m.openThis = true;
  m.openThisLevel = "Levels/Level 3";
  // The override yields layout 0 while the level number still advances. With four layouts, 0 and 3
  // lie in the first pass and 11 well into the loops.
  for (int L : {0, 3, 11}) {
    m.ChooseLayout(L);
    EXPECT_EQ(m.levelName, 0);
    EXPECT_EQ(m.levelNumber, L + 1);
  }
  m.openThis = false;  // a layout without the flag: the normal order
  m.ChooseLayout(0);
  EXPECT_EQ(m.levelName, 1);
}

TEST(LevelSpawnManagerTest, EveryLoopRaisesTheLayoutsStrengthByItsStep) {
  EnemyStrength layout;
  layout.health = 2.0f;
  layout.speed = 1.1f;
  const EnemyStrength step{0.5f, 0.25f, 0.1f, 1.0f, 0.0f};
  // Each factor is multiplied by 1 + loops * step, so growth is linear: health is 2 * (1 + 2 *
  // 0.5) = 4, where compounding would give 4.5.
  const EnemyStrength first = layout.AfterLoops(step, 0), third = layout.AfterLoops(step, 2);
  EXPECT_FLOAT_EQ(first.health, 2.0f) << "the first pass plays the layout as it is";
  EXPECT_FLOAT_EQ(third.health, 4.0f);
  EXPECT_FLOAT_EQ(third.damage, 1.5f);
  EXPECT_FLOAT_EQ(third.speed, 1.1f * 1.2f);
  EXPECT_FLOAT_EQ(third.bossHealth, 3.0f);
  EXPECT_FLOAT_EQ(third.density, 1.0f) << "a zero step leaves the factor alone";
}

}  // namespace

namespace session_test {

// The same layout on its first pass and on a later loop: the loop's enemies
// and bosses are built tougher and come faster, by the shipped loop step.
class LoopStrengthTest : public SessionFixture {
 protected:
  struct Pools {
    int enemyHealth = 0, enemyDamage = 0, bossHealth = 0;
    float enemySpeed = 0, spawnTime = 0;
    EnemyStrength step;
    int loops = 0, layout = 0;
  };
  Pools BuildAt(int saveLevel) {
    // The save level must be set before Build, because the layout and loop count read below come
    // from that build.
    SA::SaveData().level = saveLevel;
    Build();
    Pools p;
    const SpawnManager& s = *SpawnManager::scr;
    const EnemyTypeClass& type = s.enemyTypes.front();
    const Enemy& e = *type.availableEnemies.front();
    p.enemyHealth = e.baseHealth;
    p.enemyDamage = e.damage;
    p.enemySpeed = e.moveSpeed;
    p.spawnTime = type.lifeTimes.front().spawnTime;
    p.bossHealth = s.bossTypes.front().b->baseHealth;
    p.step = scene.levels->loopStrength;
    p.loops = scene.levels->loops;
    p.layout = scene.levels->levelName;
    // The figures were copied into p by value beforehand, since the enemies and bosses they came
    // from belong to the scene unloaded here.
    world->UnloadScene();
    return p;
  }
};

TEST_F(LoopStrengthTest, ALaterLoopPlaysTheSameLayoutTougher) {
  const Pools first = BuildAt(2);        // layout 3 on the first pass
  const Pools looped = BuildAt(2 + 16);  // layout 3 after two loops over the eight
  ASSERT_EQ(looped.layout, first.layout);
  ASSERT_EQ(first.loops, 0);
  ASSERT_EQ(looped.loops, 2);
  const EnemyStrength& step = looped.step;
  ASSERT_GT(step.health, 0.0f) << "the shipped game scales with its loops";
  // Health and damage are whole numbers, and any rounding in the first build is multiplied along
  // with them, hence the tolerance of 2.
  EXPECT_NEAR(looped.enemyHealth, first.enemyHealth * (1 + 2 * step.health), 2.0);
  EXPECT_NEAR(looped.enemyDamage, first.enemyDamage * (1 + 2 * step.damage), 2.0);
  EXPECT_NEAR(looped.bossHealth, first.bossHealth * (1 + 2 * step.bossHealth), 2.0);
  EXPECT_FLOAT_EQ(looped.enemySpeed, first.enemySpeed * (1 + 2 * step.speed));
  // Density divides the spawn time instead of multiplying it: a higher factor means shorter waits
  // between spawns.
  EXPECT_FLOAT_EQ(looped.spawnTime, first.spawnTime / (1 + 2 * step.density));
}

}  // namespace session_test
