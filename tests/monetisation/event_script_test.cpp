// The analytics facade: where each call goes, the level timer and its "time"
// key, progression names, the debug log lines, and the interstitial it asks
// for on the way to the next level.
#include <gtest/gtest.h>

#include "monetisation/ad_fixture.h"

using namespace platform;
using namespace swarmfall;

namespace monetisation_test {

// Drives the static event calls and reads back what the recording lists of the three services
// (mobile, app, game) and the debug log received. Calls that take a parameter table and calls that
// take a progression string or a level number travel by different routes, so the tests count
// events in each list separately. The last level result outlives its call and picks the placement
// of the next interstitial. Tests that need the timer or the scene call Start() first; the others
// use the static calls without it.
class EventScriptTest : public AdFixture {};

TEST_F(EventScriptTest, LevelTimerCountsRealTimeInTheGameSceneAndEndsAsWholeSeconds) {
  Start();
  SA::SetIsGame(true);
  ParamTable start;
  start.Add("level_number", 3);
  EventScript::LevelStart(start);
  EventScript::LevelStart(std::string("levelStart_0003"));
  Time::SetTimeScale(0.0f);  // a paused game still counts: the timer is real time
  StepSeconds(40.0f);
  Time::SetTimeScale(1.0f);
  SA::SetIsGame(false);
  StepSeconds(20.0f);  // outside a level nothing counts
  SA::SetIsGame(true);
  StepSeconds(43.7f);
  ParamTable end;
  end.Add("result", std::string("lose"));
  EventScript::LevelEnd(end);
  EventScript::LevelEnd(3, false);

  // Four calls leave two events in each list: the table forms of LevelStart and LevelEnd reach
  // mobile and app, the string and number forms reach game. A call sent down both routes would
  // make a third event.
  ASSERT_EQ(mobile->events.size(), 2u);
  const AnalyticsEvent& finish = mobile->events[1];
  EXPECT_EQ(finish.name, "levelFinish") << "a lost level reports levelFinish as a won one does";
  ASSERT_EQ(finish.params.size(), 2u);
  EXPECT_EQ(finish.params.at(1).key, "time") << "added last";
  // 40 s and 43.7 s in the game scene make 83.7 s. std::get throws if the value was stored as a
  // float, so the integer type is checked too.
  EXPECT_EQ(std::get<std::int32_t>(finish.params.at(1).value), 83) << "83.7 s truncated";
  EXPECT_EQ(app->events.size(), 2u);
  ASSERT_EQ(game->events.size(), 2u);
  EXPECT_EQ(game->events[0].status, "start");
  EXPECT_EQ(game->events[0].name, "levelStart_0003");
  EXPECT_EQ(game->events[1].status, "fail");
  EXPECT_EQ(game->events[1].name, "levelFail_0003");
  EXPECT_EQ(EventScript::s, "lose");
  // No frame is stepped between the two readings, so the floats can be compared exactly.
  EXPECT_EQ(EventScript::StartCountLevelTime(false), events->levelTime()) << "stopped";
}

TEST_F(EventScriptTest, ProgressionNamesHaveAtLeastFourDigits) {
  EXPECT_EQ(EventScript::ProgressionName("levelComplete_", 7), "levelComplete_0007");
  EXPECT_EQ(EventScript::ProgressionName("levelFail_", 1234), "levelFail_1234");
  // Four digits is a minimum width: 7 is padded to 0007, while 12345 keeps all five.
  EXPECT_EQ(EventScript::ProgressionName("levelComplete_", 12345), "levelComplete_12345");
  EventScript::LevelEnd(7, true);
  ASSERT_EQ(game->events.size(), 1u);
  EXPECT_EQ(game->events[0].status, "complete");
  EXPECT_EQ(game->events[0].name, "levelComplete_0007");
}

TEST_F(EventScriptTest, CustomEventsGoToAllThreeServicesAndTheLogInInsertionOrder) {
  ParamTable infos;
  infos.Add("level_number", 2).Add("ability_name", std::string("Circle5")).Add("ability_level", 3);
  infos.Add("share", 0.25f);
  EventScript::CustomEvent("upgrade", infos);
  ASSERT_EQ(game->events.size(), 1u);
  EXPECT_EQ(game->events[0].kind, "design");
  ASSERT_EQ(mobile->events.size(), 1u);
  EXPECT_EQ(Analytics::mobileAnalytics().buffered(), 0u) << "the buffer is sent after each event";
  ASSERT_EQ(app->events.size(), 1u);
  EXPECT_EQ(app->events[0].name, "upgrade");
  EXPECT_EQ(lines.back(), "upgrade\nlevel_number = 2\nability_name = Circle5\nability_level = 3\nshare = 0.25\n");

  // The string form does not reach mobile, which is why mobile ends this test with two events,
  // upgrade and example.
  EventScript::LevelStart(std::string("levelStart_0002"));
  EXPECT_EQ(lines.back(), "levelStart_0002\n") << "no table: the message and a line break";
  EventScript::debug_ = false;
  const std::size_t n = lines.size();
  EventScript::CustomEvent("example", infos);
  EXPECT_EQ(lines.size(), n) << "debug off: the services still get it, the log does not";
  EXPECT_EQ(mobile->events.size(), 2u);
}

TEST_F(EventScriptTest, NextSceneAsksForTheInterstitialPlacedByTheLastResult) {
  Start();
  AdScript::adFirstOnce = true;
  // The placement is set even with interReady false, so the checks below read it without an advert
  // having to appear.
  AdScript::interReady = false;
  EventScript::NextScene();
  EXPECT_EQ(AdScript::placement, "ad_on_retry") << "before any level ended";
  ParamTable won;
  won.Add("result", std::string("win"));
  EventScript::LevelEnd(won);
  EventScript::NextScene();
  EXPECT_EQ(AdScript::placement, "ad_on_continue");
  ParamTable lost;
  lost.Add("result", std::string("lose"));
  EventScript::LevelEnd(lost);
  EventScript::NextScene();
  // Going back to retry after a win shows that the latest result decides, not the first.
  EXPECT_EQ(AdScript::placement, "ad_on_retry");
}

TEST_F(EventScriptTest, ASecondFacadeDisablesItselfAndNeverCounts) {
  Start();
  GameObject* other = world->CreateObject("Other");
  auto* second = other->AddComponent<EventScript>();
  // No frame has run since AddComponent, so the component must disable itself while it is being
  // added.
  EXPECT_FALSE(second->enabled());
  EXPECT_EQ(EventScript::eventScript, events);
  SA::SetIsGame(true);
  EventScript::StartCountLevelTime(true);
  StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(second->levelTime(), 0.0f);
  EXPECT_NEAR(events->levelTime(), 2.0f, 2 * kFrame);
}

}  // namespace monetisation_test
