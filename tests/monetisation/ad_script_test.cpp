// The ad controller on a scripted local network: the back-off schedule, the
// pacing of interstitials, placements, and every end of a rewarded request.
#include <gtest/gtest.h>

#include "monetisation/ad_fixture.h"
#include "platform/ads/ad_network.h"
#include "session/save_data.h"

using namespace platform;
using namespace swarmfall;

namespace monetisation_test {

namespace {
// Ready for an interstitial at once: the first-ad time and the pacing are over.
void Unpace() {
  AdScript::adFirstOnce = true;
  AdScript::interReady = true;
}
}  // namespace

class AdScriptTest : public AdFixture {};

TEST_F(AdScriptTest, FailedLoadsBackOffTwoFourEightUpToSixtyFourAndASuccessResetsTheCounter) {
  Start();
  ASSERT_TRUE(network->IsReady(AdFormat::Interstitial, AdScript::interstitialAdUnitId));
  // The advert on hand fails to display, which reloads at once; that load
  // and the next six fail.
  network->FailNextShows({AdError::kDisplayFailed});
  network->FailNextLoads(AdFormat::Interstitial, std::vector<int>(7, AdError::kNoFill));
  Unpace();
  AdScript::StartInterstitial("win");
  StepSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);

  const std::vector<float> gaps = LoadGaps(AdFormat::Interstitial);
  const float expected[] = {0, 2, 4, 8, 16, 32, 64, 64};  // the first gap: start-up load to the reload at once
  ASSERT_EQ(gaps.size(), 8u);
  for (std::size_t i = 1; i < 8; ++i) EXPECT_NEAR(gaps[i], expected[i], 2.5f * kFrame) << "retry " << i;
  EXPECT_EQ(AdScript::retryAttempt, 0) << "the eighth load came back with an advert";
  EXPECT_TRUE(network->IsReady(AdFormat::Interstitial, AdScript::interstitialAdUnitId));

  // The counter is shared: after a success either kind starts again at 2 s.
  network->FailNextLoads(AdFormat::Rewarded, {AdError::kInternal});
  AdScript::StartReward("revive", nullptr, nullptr);  // ready: shown, then closed early
  Step(2);
  network->Close();
  StepSeconds(3);
  const std::vector<float> rewarded = LoadGaps(AdFormat::Rewarded);
  ASSERT_GE(rewarded.size(), 2u);
  EXPECT_NEAR(rewarded.back(), 2.0f, 2.5f * kFrame);
}

TEST_F(AdScriptTest, InterstitialsWaitNinetySecondsOfPlayThenFortyFiveAfterEachClose) {
  Start();
  StepSeconds(89);
  AdScript::StartInterstitial("win");
  EXPECT_TRUE(AdEvents().empty()) << "within the first 90 s a request is dropped without a word";
  EXPECT_FALSE(network->fullScreenShowing());

  StepSeconds(1.5f);  // the first-ad time asks by itself
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"video_ads_available interstitial success ad_on_retry",
                                                  "video_ads_started interstitial start ad_on_retry"}));
  EXPECT_TRUE(network->fullScreenShowing());
  StepSeconds(5.2f);
  ASSERT_FALSE(network->fullScreenShowing()) << "it closed itself at its end";
  EXPECT_EQ(AdEvents().back(), "video_ads_watch interstitial watched ad_on_retry");
  EXPECT_FALSE(AdScript::interReady);

  const std::size_t before = AdEvents().size();
  StepSeconds(30);
  AdScript::StartInterstitial("win");
  EXPECT_EQ(AdEvents().size(), before) << "30 s after the close: nothing, not even not_available";
  StepSeconds(15.2f);
  AdScript::StartInterstitial("win");
  EXPECT_EQ(AdEvents().size(), before + 2);
  EXPECT_EQ(AdEvents().back(), "video_ads_started interstitial start ad_on_continue");
  EXPECT_TRUE(network->fullScreenShowing());
}

TEST_F(AdScriptTest, PlacementFollowsTheOccasionAndAMissingAdvertSaysSoAndLoads) {
  Start();
  struct Case {
    const char* occasion;
    const char* placement;
  };
  for (Case c : {Case{"win", "ad_on_continue"}, Case{"True", "ad_on_continue"}, Case{"lose", "ad_on_retry"},
                 Case{"game", "ad_on_retry"}, Case{"firstAd", "ad_on_retry"}, Case{"", "ad_on_retry"}}) {
    AdScript::adFirstOnce = true;
    AdScript::interReady = false;  // paced out: only the placement is decided
    AdScript::StartInterstitial(c.occasion);
    EXPECT_EQ(AdScript::placement, c.placement) << c.occasion;
  }
  EXPECT_TRUE(AdEvents().empty());

  // The advert on hand fails to display and its reload comes back empty.
  network->FailNextShows({AdError::kDisplayFailed});
  network->FailNextLoads(AdFormat::Interstitial, {AdError::kNoFill});
  Unpace();
  AdScript::StartInterstitial("lose");
  Step(2);
  const std::size_t loads = network->loadRequests().size();
  AdScript::StartInterstitial("lose");
  EXPECT_EQ(AdEvents().back(), "video_ads_available interstitial not_available ad_on_retry");
  EXPECT_EQ(network->loadRequests().size(), loads + 1) << "and a load instead";

  SaveData& save = SA::SaveData();
  AdScript::startInterstitialLevel = 3;
  save.level = 2;
  const std::size_t events = AdEvents().size();
  AdScript::StartInterstitial("win");
  EXPECT_EQ(AdEvents().size(), events) << "below the first advert level nothing is asked";
  save.level = 0;
}

TEST_F(AdScriptTest, RewardArrivesOnlyAfterTheFullAdvertAndHoldsBackTheNextInterstitial) {
  Start();
  int rewards = 0, cancels = 0;
  Unpace();
  AdScript::StartReward("revive", [&] { ++rewards; }, [&] { ++cancels; });
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"video_ads_available rewarded success ad_on_revive",
                                                  "video_ads_started rewarded start ad_on_revive"}));
  StepSeconds(14.5f);
  EXPECT_EQ(rewards, 0) << "not before its full duration";
  StepSeconds(1.0f);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(cancels, 0);
  EXPECT_EQ(AdEvents().back(), "video_ads_watch rewarded watched ad_on_revive");
  EXPECT_FALSE(AdScript::interReady) << "a granted reward puts the next interstitial 45 s away";
  EXPECT_LT(ads->interTime, 1.0f) << "counted again from 0 at the reward";
  StepSeconds(1.0f);
  EXPECT_TRUE(network->IsReady(AdFormat::Rewarded, AdScript::rewardedAdUnitId)) << "the next one is loaded";
}

TEST_F(AdScriptTest, ClosedEarlyFailedToDisplayOrNotAvailableGiveNoReward) {
  Start();
  int rewards = 0, cancels = 0;
  auto reward = [&] { ++rewards; };
  auto cancel = [&] { ++cancels; };

  // Closed early: "canceled", the cancel action, no reward.
  AdScript::StartReward("revive", reward, cancel);
  StepSeconds(3);
  network->Close();
  Step();
  EXPECT_EQ(AdEvents().back(), "video_ads_watch rewarded canceled ad_on_revive");
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(cancels, 1);

  // Closed early with no cancel action: reported, nothing runs.
  Step(2);
  AdScript::StartReward("revive", reward, nullptr);
  StepSeconds(1);
  network->Close();
  Step();
  EXPECT_EQ(AdEvents().back(), "video_ads_watch rewarded canceled ad_on_revive");
  EXPECT_EQ(cancels, 1);

  // Failed to display: the cancel action, and a load at once.
  Step(2);
  network->FailNextShows({AdError::kDisplayFailed});
  const std::size_t loads = network->loadRequests().size();
  AdScript::StartReward("revive", reward, cancel);
  Step();
  EXPECT_EQ(cancels, 2);
  EXPECT_EQ(network->loadRequests().size(), loads + 1);

  // Not available: said, a load starts, nothing runs, and the advert that
  // comes back later does not show by itself.
  Step(2);
  network->FailNextShows({AdError::kDisplayFailed});
  network->FailNextLoads(AdFormat::Rewarded, {AdError::kNoFill});
  AdScript::StartReward("revive", nullptr, nullptr);  // spends the advert; its reload fails
  Step(2);
  AdScript::StartReward("revive", reward, cancel);
  EXPECT_EQ(AdEvents().back(), "video_ads_available rewarded not_available ad_on_revive");
  EXPECT_EQ(cancels, 2) << "nothing runs at the request";
  StepSeconds(0.5f);
  EXPECT_TRUE(network->IsReady(AdFormat::Rewarded, AdScript::rewardedAdUnitId));
  EXPECT_FALSE(network->fullScreenShowing()) << "a later load does not show by itself";

  // A failed load runs the cancel action of the last request too.
  network->FailNextShows({AdError::kDisplayFailed});
  network->FailNextLoads(AdFormat::Rewarded, {AdError::kNoFill});
  AdScript::StartReward("revive", reward, cancel);
  Step(2);
  EXPECT_EQ(cancels, 4) << "one for the failed display, one for the failed reload";
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdScriptTest, OnlyTheFirstClickCountsAndAClickedAdvertIsNotReportedWatched) {
  Start();
  Unpace();
  AdScript::StartInterstitial("win");
  Step();
  network->Click();
  network->Click();
  StepSeconds(5.5f);
  std::vector<std::string> watch;
  for (const std::string& e : AdEvents())
    if (e.rfind("video_ads_watch", 0) == 0) watch.push_back(e);
  EXPECT_EQ(watch, (std::vector<std::string>{"video_ads_watch interstitial clicked ad_on_continue"}));

  int rewards = 0;
  AdScript::StartReward("revive", [&] { ++rewards; }, nullptr);
  Step();
  network->Click();
  StepSeconds(15.5f);
  EXPECT_EQ(AdEvents().back(), "video_ads_watch rewarded clicked ad_on_revive") << "no watched after a click";
  EXPECT_EQ(rewards, 1) << "a click does not cost the reward";
}

}  // namespace monetisation_test
