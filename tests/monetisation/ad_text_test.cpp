// The in-game advert countdown: what it shows and when, and how it asks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monetisation/ad_fixture.h"
#include "monetisation/ad_text.h"
#include "monetisation/monetisation_builder.h"
#include "platform/ui/ui_elements.h"

using namespace platform;
using namespace swarmfall;

namespace monetisation_test {

class AdTextTest : public AdFixture {
 protected:
  void StartWithCountdown() {
    Start();
    text = BuildAdText(*world, nullptr);
  }
  bool Up() const { return text->txt->gameObject()->activeInHierarchy(); }
  // The texts shown, each once, while stepping `seconds`.
  std::vector<std::string> Shown(float seconds) {
    std::vector<std::string> out;
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
      Step();
      if (Up() && (out.empty() || out.back() != text->txt->text)) out.push_back(text->txt->text);
    }
    return out;
  }
  AdText* text = nullptr;
};

TEST_F(AdTextTest, UpForThreeSecondsAfterARestartThenForTheLastFive) {
  StartWithCountdown();
  EXPECT_TRUE(Up());
  // The seconds left, rounded to the nearest whole number.
  EXPECT_EQ(Shown(2.9f), (std::vector<std::string>{"AD IN 90s", "AD IN 89s", "AD IN 88s", "AD IN 87s"}));
  StepSeconds(0.2f);
  EXPECT_FALSE(Up()) << "hidden after 3 s";
  StepSeconds(80.0f);
  EXPECT_FALSE(Up());
  EXPECT_EQ(Shown(7.0f), (std::vector<std::string>{"AD IN 5s", "AD IN 4s", "AD IN 3s", "AD IN 2s", "AD IN 1s", "AD IN 0s"}));
  EXPECT_FALSE(Up()) << "at 0 the text goes and the interstitial is asked for";

  text->interNeed = 45.0f;
  text->ResetValues();
  EXPECT_EQ(Shown(0.5f), (std::vector<std::string>{"AD IN 45s"}));
}

TEST_F(AdTextTest, AsksOnceASecondUntilAnInterstitialIsDisplayed) {
  net.fillRate = 0.0f;  // nothing to show
  StartWithCountdown();
  AdScript::adFirstOnce = true;  // past the first-ad time, pacing over
  AdScript::interReady = true;
  text->interNeed = 10.0f;
  StepSeconds(10.05f);
  ASSERT_EQ(AdEvents().size(), 1u);
  EXPECT_EQ(AdEvents()[0], "video_ads_available interstitial not_available ad_on_retry");
  StepSeconds(3.0f);
  EXPECT_EQ(AdEvents().size(), 4u) << "again every second";
  EXPECT_FALSE(Up()) << "the text stays hidden meanwhile";

  text->adShow = true;  // one was displayed (between levels, say)
  StepSeconds(3.0f);
  EXPECT_EQ(AdEvents().size(), 4u) << "no more asking until the next restart";
}

TEST_F(AdTextTest, AClosedInterstitialRestartsTheCountdown) {
  StartWithCountdown();
  AdScript::adFirstOnce = true;
  AdScript::interReady = true;
  text->interNeed = 10.0f;
  StepSeconds(10.05f);
  ASSERT_TRUE(network->fullScreenShowing());
  EXPECT_TRUE(text->adShow);
  StepSeconds(5.2f);  // the interstitial runs out and closes
  ASSERT_FALSE(network->fullScreenShowing());
  EXPECT_FALSE(text->adShow) << "restarted";
  EXPECT_TRUE(Up());
  EXPECT_EQ(text->txt->text, "AD IN 10s");
}

}  // namespace monetisation_test
