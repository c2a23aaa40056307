// A headless run past the first-ad time, with every log line printed: none of
// the operator's identifiers reaches the log, the report or the files the run
// leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/run_loop.h"
#include "app/run_options.h"
#include "monetisation/operator_config.h"

using namespace swarmfall;

namespace {

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

TEST(SecretsTest, NoIdentifierReachesALogLineTheReportOrTheDataFolder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("swarmfall_secrets_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  RunOptions o;
  o.headless = true;
  o.seed = 7;
  o.autopilot = true;
  o.level = 1;          // a level that shows interstitials
  o.maxSeconds = 100;   // the first one comes at 90 s
  // Idle but for taking the first offer at each level-up.
  o.inputScript = std::string(SWARMFALL_CONTENT_DIR) + "/../tools/input/take_offers.txt";
  o.dataDir = (dir / "data").string();
  o.reportFile = (dir / "report.json").string();
  o.contentDir = SWARMFALL_CONTENT_DIR;
  o.operatorConfig = std::string(SWARMFALL_CONTENT_DIR) + "/../config/operator.json";
  o.operatorConfigGiven = true;
  o.verbose = true;
  fs::create_directories(dir);

  testing::internal::CaptureStderr();
  const int code = RunHeadless(o);
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(code, 0) << log;

  OperatorConfig c;
  std::string error;
  ASSERT_TRUE(OperatorConfig::Load(o.operatorConfig, c, error)) << error;
  std::string everything = log + ReadAll(o.reportFile);
  for (const auto& entry : fs::recursive_directory_iterator(dir / "data"))
    if (entry.is_regular_file()) everything += ReadAll(entry.path());
  EXPECT_NE(log.find("video_ads_watch"), std::string::npos) << "the advert ran and was logged";
  EXPECT_NE(everything.find("\"placement\":\"ad_on_retry\",\"result\":\"watched\""), std::string::npos)
      << "an interstitial was loaded with the unit ids and shown";
  for (const std::string* secret :
       {&c.sdkKey, &c.interstitialAdUnitId, &c.rewardedAdUnitId, &c.bannerAdUnitId, &c.socialAppId})
    EXPECT_EQ(everything.find(*secret), std::string::npos) << "an identifier was written out";
  fs::remove_all(dir);
}
