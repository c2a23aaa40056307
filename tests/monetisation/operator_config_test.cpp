// The operator's identifiers: their form is checked at start, and an error
// names the field without ever showing what was written there.
#include <gtest/gtest.h>

#include <string>

#include "monetisation/ad_fixture.h"
#include "monetisation/operator_config.h"

using namespace swarmfall;

namespace monetisation_test {

namespace {
// Values are pasted in without escaping, so they must hold no quotes or backslashes. The extra
// text goes in just before the closing brace and has to begin with its own comma.
std::string Json(const OperatorConfig& c, const std::string& extra = "") {
  return "{\"sdkKey\": \"" + c.sdkKey + "\", \"interstitialAdUnitId\": \"" + c.interstitialAdUnitId +
         "\", \"rewardedAdUnitId\": \"" + c.rewardedAdUnitId + "\", \"bannerAdUnitId\": \"" + c.bannerAdUnitId +
         "\", \"socialAppId\": \"" + c.socialAppId + "\"" + extra + "}";
}
}  // namespace

TEST(OperatorConfigTest, TheShippedTestValuesHaveTheRightForm) {
  OperatorConfig c;
  std::string error;
  ASSERT_TRUE(OperatorConfig::Load(std::string(SWARMFALL_CONTENT_DIR) + "/../config/operator.json", c, error)) << error;
  EXPECT_EQ(c.sdkKey.size(), 86u);
  EXPECT_EQ(c.socialAppId.size(), 15u);
}

TEST(OperatorConfigTest, AWrongFormNamesTheFieldAndNeverItsValue) {
  struct Case {
    const char* field;
    // A pointer to member lets one row spoil a single field of an otherwise valid configuration,
    // so the error can only be about that field.
    std::string OperatorConfig::*member;
    std::string value;
  };
  // The rows miss the accepted form by one step each: a key of 85 characters instead of 86, a key
  // of the right length with a bad character, unit ids with upper-case letters, 15 digits or a
  // letter past f, and app ids with a letter or a sixteenth digit.
  const Case cases[] = {
      {"sdkKey", &OperatorConfig::sdkKey, std::string(85, 'a')},
      {"sdkKey", &OperatorConfig::sdkKey, std::string(85, 'a') + "!"},
      {"interstitialAdUnitId", &OperatorConfig::interstitialAdUnitId, "0123456789ABCDEF"},
      {"rewardedAdUnitId", &OperatorConfig::rewardedAdUnitId, "0123456789abcde"},
      {"bannerAdUnitId", &OperatorConfig::bannerAdUnitId, "0123456789abcdeg"},
      {"socialAppId", &OperatorConfig::socialAppId, "12345678901234x"},
      {"socialAppId", &OperatorConfig::socialAppId, "1234567890123456"},
  };
  for (const Case& c : cases) {
    OperatorConfig bad = TestConfig();
    bad.*c.member = c.value;
    OperatorConfig out;
    std::string error;
    EXPECT_FALSE(OperatorConfig::Parse(Json(bad), "operator.json", out, error)) << c.field;
    EXPECT_NE(error.find(std::string("\"") + c.field + "\""), std::string::npos) << error;
    // This works only because the values in the table are not empty: searching for an empty string
    // succeeds at position 0 and would fail the check.
    EXPECT_EQ(error.find(c.value), std::string::npos) << "the value must not be shown: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  }
}

TEST(OperatorConfigTest, BrokenOrIncompleteFilesSayWhatIsWrongWithoutQuotingThem) {
  const OperatorConfig good = TestConfig();
  OperatorConfig out;
  std::string error;
  std::string broken = Json(good);
  broken.pop_back();  // the closing brace
  EXPECT_FALSE(OperatorConfig::Parse(broken, "operator.json", out, error));
  EXPECT_EQ(error.find(good.sdkKey), std::string::npos) << error;

  // With only the key present, the error names interstitialAdUnitId, although the other ids are
  // absent too.
  EXPECT_FALSE(OperatorConfig::Parse("{\"sdkKey\": \"" + good.sdkKey + "\"}", "operator.json", out, error));
  EXPECT_NE(error.find("\"interstitialAdUnitId\" is missing"), std::string::npos) << error;

  // A fill rate of 2 is refused, while 0.5 is accepted below. The error gives the nested path, so
  // the operator can tell which object holds the bad number.
  EXPECT_FALSE(OperatorConfig::Parse(Json(good, ", \"localAdNetwork\": {\"fillRate\": 2}"), "f", out, error));
  EXPECT_NE(error.find("localAdNetwork.fillRate"), std::string::npos) << error;

  ASSERT_TRUE(OperatorConfig::Parse(
      Json(good, ", \"startInterstitialLevel\": 1, \"localAdNetwork\": {\"loadSeconds\": 3, \"fillRate\": 0.5,"
                 " \"loadFailures\": [204, -1009]}"),
      "f", out, error))
      << error;
  // The integer 3 in the text is read into a float field, and the failure codes keep their order
  // and sign.
  EXPECT_EQ(out.startInterstitialLevel, 1);
  EXPECT_FLOAT_EQ(out.localAdNetwork.loadSeconds, 3.0f);
  EXPECT_FLOAT_EQ(out.localAdNetwork.fillRate, 0.5f);
  EXPECT_EQ(out.localAdNetwork.loadFailures, (std::vector<int>{204, -1009}));
}

}  // namespace monetisation_test
