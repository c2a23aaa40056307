// A headless run with nobody at the controls: the first level-up pauses the
// run and nobody picks a card, so the game clock stands. The run still ends
// at --max-seconds, counting the paused frames too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/run_loop.h"
#include "app/run_options.h"

using namespace swarmfall;

TEST(IdleRunTest, ANobodyPlaysRunEndsAtItsLimitThoughALevelUpHoldsTheClock) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("swarmfall_idle_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  RunOptions o;
  o.headless = true;
  o.level = 2;         // standing still, the kunai's kills level the player up at about 19 s
  o.maxSeconds = 40;
  o.dataDir = (dir / "data").string();
  o.reportFile = (dir / "report.json").string();
  o.contentDir = SWARMFALL_CONTENT_DIR;
  o.operatorConfig = std::string(SWARMFALL_CONTENT_DIR) + "/../config/operator.json";
  o.operatorConfigGiven = true;
  ASSERT_EQ(RunHeadless(o), 0);

  std::ifstream f(o.reportFile);
  const nlohmann::json r = nlohmann::json::parse(f);
  const long frames = r["frames"].get<long>();
  // 40 s of frames at 60 a second, whether the run was paused or not.
  EXPECT_GE(frames, 40 * 60 - 2);
  EXPECT_LE(frames, 40 * 60 + 2);
  ASSERT_EQ(r["levels"].size(), 1u);
  const nlohmann::json& level = r["levels"][0];
  EXPECT_EQ(level["outcome"], "unfinished");
  EXPECT_GE(level["playerLevel"].get<int>(), 2) << "the level-up came";
  EXPECT_LT(level["gameTime"].get<double>(), 30.0) << "the panel held the clock: game time alone would never end this";
  fs::remove_all(dir);
}
