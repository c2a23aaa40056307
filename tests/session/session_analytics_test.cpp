// The payloads of a level's analytics: every key in its order with its kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fixture/session_fixture.h"
#include "platform/analytics/analytics.h"
#include "weapons/info.h"
#include "session/game_manager.h"
#include "session/level_spawn_manager.h"
#include "session/player.h"
#include "session/save_data.h"
#include "shell/sa.h"
#include "weapons/manager.h"
#include "weapons/weapon_manager.h"

using namespace platform;
using namespace swarmfall;

namespace session_test {

namespace {

// The numbers follow the order of the alternatives in a parameter's variant, because KeysOf casts
// the variant's index straight to a Kind. Reordering either side alone would make the key checks
// compare the wrong kinds.
enum Kind { Int = 0, Float = 1, Text = 2 };
using Keys = std::vector<std::pair<std::string, Kind>>;

// Flattens a payload into key and kind pairs in the table's own order, so one comparison covers
// missing, extra, misplaced and mistyped keys. Values are left out and checked through TextOf.
Keys KeysOf(const ParamTable& t) {
  Keys out;
  for (const auto& [key, value] : t) out.emplace_back(key, static_cast<Kind>(value.index()));
  return out;
}

// Dereferences the lookup directly, so the key must be present; tests check the key list or Has
// first.
std::string TextOf(const ParamTable& t, const char* key) { return ParamTable::ToText(*t.Find(key)); }

// Also the opening part of the end event, which appends its own keys to these. level_name is a
// number and level_random is text, whatever the names suggest.
const Keys kStart = {{"level_number", Int}, {"level_name", Int}, {"level_count", Int},
                     {"level_loop", Int},   {"level_random", Text}, {"level_type", Text}};

}  // namespace

// Puts three in-memory sinks in place of the analytics outputs, so a test reads back what
// GameManager sent. They are set after the base SetUp, and as gtest builds a new fixture object
// per test, the event counts start from zero.
class SessionAnalyticsTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    Analytics::SetSinks(game, mobile, app);
  }
  std::shared_ptr<MemorySink> game = std::make_shared<MemorySink>();
  std::shared_ptr<MemorySink> mobile = std::make_shared<MemorySink>();
  std::shared_ptr<MemorySink> app = std::make_shared<MemorySink>();
};

TEST_F(SessionAnalyticsTest, LevelStartAndEndCarryTheirKeysInOrderWithTheirKinds) {
  // The saved level counts from 0, so 10 is reported as level 11, and as 0011 in the event names
  // of the game sink.
  SA::SaveData().level = 10;  // past the first pass over the level list
  SA::SaveData().levelStarts = 4;
  BuildAndStart();
  GameManager& gm = *scene.gameManager;
  gm.EventLevelStart();
  ASSERT_EQ(mobile->events.size(), 1u);
  const ParamTable& start = mobile->events[0].params;
  EXPECT_EQ(mobile->events[0].name, "levelStart");
  EXPECT_EQ(KeysOf(start), kStart);
  EXPECT_EQ(TextOf(start, "level_number"), "11");
  EXPECT_EQ(TextOf(start, "level_count"), "4");
  ASSERT_GT(scene.levels->loops, 0);
  // The loop count is reported one higher than the stored one; the assertion above makes sure a
  // repeated pass is being tested.
  EXPECT_EQ(TextOf(start, "level_loop"), std::to_string(scene.levels->loops + 1));
  EXPECT_EQ(TextOf(start, "level_name"), std::to_string(scene.levels->levelName));
  EXPECT_EQ(TextOf(start, "level_random"), "False");
  EXPECT_EQ(TextOf(start, "level_type"), "normal");
  ASSERT_EQ(game->events.size(), 1u);
  EXPECT_EQ(game->events[0].name, "levelStart_0011");

  StepSeconds(1.5f);
  // Set after the stepping, so kills made during those 1.5 seconds cannot change the 17.
  gm.killCount = 17;
  gm.EventLevelEnd(false);
  ASSERT_EQ(mobile->events.size(), 2u);
  const ParamTable& end = mobile->events[1].params;
  EXPECT_EQ(mobile->events[1].name, "levelFinish");
  Keys expected = kStart;
  // The end payload is the six start keys followed by nine of its own. An owned weapon gets a
  // numbered key, while a missing module still gets the plain one.
  expected.insert(expected.end(), {{"result", Text}, {"progress", Int}, {"continue", Int}, {"gameTime", Float},
                                   {"player_level", Int}, {"kill_count", Int}, {"weapon1", Text}, {"module", Text},
                                   {"time", Int}});
  ASSERT_EQ(KeysOf(end), expected) << "the start weapon is numbered; no module owned";
  EXPECT_EQ(TextOf(end, "level_count"), "5") << "levelStarts + 1";
  EXPECT_EQ(TextOf(end, "result"), "lose");
  EXPECT_EQ(TextOf(end, "progress"), "100");
  EXPECT_EQ(TextOf(end, "continue"), "0");
  EXPECT_FLOAT_EQ(std::get<float>(*end.Find("gameTime")), gm.gameTime);
  EXPECT_EQ(TextOf(end, "player_level"), std::to_string(scene.player->level + 1));
  EXPECT_EQ(TextOf(end, "kill_count"), "17");
  EXPECT_EQ(TextOf(end, "weapon1"), "Kunai");
  EXPECT_EQ(TextOf(end, "module"), "no_module");
  ASSERT_EQ(game->events.size(), 2u);
  // The same outcome is worded differently per sink: "lose" in the mobile payload, "fail" as the
  // status in the game sink.
  EXPECT_EQ(game->events[1].status, "fail");
  EXPECT_EQ(game->events[1].name, "levelFail_0011");
}

TEST_F(SessionAnalyticsTest, NothingOwnedGivesThePlainWeaponAndModuleKeys) {
  Build();  // not started: the start weapon is not bought yet
  scene.gameManager->EventLevelEnd(true);
  ASSERT_EQ(mobile->events.size(), 1u);
  const ParamTable& end = mobile->events[0].params;
  // An assertion and not an expectation, because TextOf below needs both keys to exist.
  ASSERT_TRUE(end.Has("weapon") && end.Has("module"));
  EXPECT_EQ(TextOf(end, "weapon"), "no_weapon");
  EXPECT_EQ(TextOf(end, "module"), "no_module");
  EXPECT_FALSE(end.Has("weapon1"));
  EXPECT_EQ(TextOf(end, "result"), "win");
  ASSERT_FALSE(game->events.empty());
  EXPECT_EQ(game->events.back().status, "complete");
}

// Sends three events in a row and reads them back by position, so the order of the calls matters
// to the indices below.
TEST_F(SessionAnalyticsTest, CustomPayloadsTutorialUpgradeAndExample) {
  BuildAndStart();
  GameManager& gm = *scene.gameManager;
  gm.EventTutorial("move");
  gm.EventUpgrade("Circle5", 2);
  gm.EventCustomExample();
  ASSERT_EQ(mobile->events.size(), 3u);
  EXPECT_EQ(mobile->events[0].name, "tutorial");
  // The outer parentheses keep the commas of the braced list from splitting the macro's arguments.
  EXPECT_EQ(KeysOf(mobile->events[0].params), (Keys{{"level_number", Int}, {"step_name", Text}}));
  EXPECT_EQ(TextOf(mobile->events[0].params, "step_name"), "move");
  EXPECT_EQ(mobile->events[1].name, "upgrade");
  EXPECT_EQ(KeysOf(mobile->events[1].params),
            (Keys{{"level_number", Int}, {"ability_name", Text}, {"ability_level", Int}}));
  EXPECT_EQ(TextOf(mobile->events[1].params, "ability_level"), "3") << "0-based level + 1";
  EXPECT_EQ(mobile->events[2].name, "example");
  EXPECT_EQ(KeysOf(mobile->events[2].params), (Keys{{"level_number", Int}}));
  ASSERT_EQ(game->events.size(), 3u);
  EXPECT_EQ(game->events[1].kind, "design");
  EXPECT_EQ(app->events.size(), 3u);
}

// Upgrades through the weapon's info and not through GameManager, which shows that the upgrade
// itself sends the event.
TEST_F(SessionAnalyticsTest, TakingAnOfferSendsTheUpgradeWithItsNewLevel) {
  BuildAndStart();  // the start weapon is bought: kunai at level index 0
  Manager* kunai = WeaponManager::scr->ManagerOf(WeaponManager::Weapons::Kunai);
  ASSERT_TRUE(kunai && kunai->info);
  kunai->info->Upgrade();
  ASSERT_FALSE(mobile->events.empty());
  // Looks at the last event, so anything sent earlier in the run does not matter.
  const AnalyticsEvent& e = mobile->events.back();
  EXPECT_EQ(e.name, "upgrade");
  EXPECT_EQ(TextOf(e.params, "ability_name"), "Kunai");
  EXPECT_EQ(TextOf(e.params, "ability_level"), "2") << "level index 1 after the upgrade, reported 1-based";
}

}  // namespace session_test
