// Bad session content stops at load with one line naming the file, the field
// and what was expected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixture/fresh_contexts.h"
#include "platform/resources/resources.h"
#include "session/game_manager.h"
#include "session/level_spawn_manager.h"
#include "session/session_content.h"

using namespace platform;
using namespace swarmfall;

namespace {

// Gives each test its own content directory holding three valid layouts and points Resources at
// it. A test writes the JSON it wants and runs a loader; faulty content ends the process with code
// 2, so those cases run under EXPECT_EXIT, which does the load in a child process and matches its
// error output.
class SessionContentTest : public fixture::FreshContextsTest {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("swarmfall_session_content_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left under the same name.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "levels");
    std::filesystem::create_directories(root / "session");
    // Layouts 1 to 3 exist, so a levelCount of 3 can load, while 4 fails for want of its file.
    for (int n = 1; n <= 3; ++n) Write("levels/level_" + std::to_string(n) + ".json", R"({"groundLook": "Ground1", "spawn": {"finishAt": 900}})");
    Resources::SetRoot(root.string());
  }
  void TearDown() override {
    // The root goes back to the shipped content before the directory is deleted, so later tests do
    // not look into a missing one.
    Resources::SetRoot(SWARMFALL_CONTENT_DIR);
    std::filesystem::remove_all(root);
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a loader opens the file.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
  // The loaders fill components that are scene-wide; these live on the
  // stack, so their static registrations are cleared again afterwards.
  void LoadLevels(const std::string& text, LevelSpawnManager* into = nullptr) {
    Write("session/levels.json", text);
    LevelSpawnManager m;
    // Without a target the result lands in the local component and is dropped, which is enough for
    // the cases that expect the load to stop.
    SessionContent::LoadLevels(Resources::Load("Session/Levels"), into ? *into : m);
    LevelSpawnManager::scr = nullptr;
  }
  void LoadCurves(const std::string& text, GameManager* into = nullptr) {
    Write("session/game_manager.json", text);
    GameManager gm;
    SessionContent::LoadGameManager(Resources::Load("Session/GameManager"), into ? *into : gm);
    GameManager::instance = nullptr;
  }
  std::filesystem::path root;
};

// The tail of a JSON object without its braces: a test puts currentCurve in front and closes it,
// so only that field varies. Curve points are pairs of level and experience.
const char* kCurves = R"("xPCurve1": [[0, 5], [10, 50]], "xPCurve2": [[0, 4]], "xPCurve3": [[0, 8]], "damageableLayers": [8], "groundLayers": [9])";

TEST_F(SessionContentTest, GoodContentLoads) {
  LevelSpawnManager levels;
  LoadLevels(R"({"levelCount": 3, "tutorialLevels": [1, 3], "openThis": true, "openThisLevel": "Levels/Level 2"})",
             &levels);
  EXPECT_EQ(levels.levelCount, 3);
  EXPECT_EQ(levels.tutorialLevels, (std::vector<int>{1, 3}));
  EXPECT_TRUE(levels.openThis);
  EXPECT_EQ(levels.openThisLevel, "Levels/Level 2");

  GameManager gm;
  LoadCurves(std::string("{\"currentCurve\": \"Curve2\", ") + kCurves + "}", &gm);
  EXPECT_EQ(gm.currentCurve, GameManager::Curves::Curve2);
  EXPECT_EQ(gm.GetXPCurve(), &gm.xPCurve2);
  EXPECT_FLOAT_EQ(gm.xPCurve1.Evaluate(0), 5.0f);
  EXPECT_FLOAT_EQ(gm.xPCurve1.Evaluate(10), 50.0f);
  // The curve has a single point at level 0, and its value of 8 holds for later levels too.
  EXPECT_FLOAT_EQ(gm.xPCurve3.Evaluate(3), 8.0f);
  // A layer number becomes a bit position: layer 8 gives 256 and layer 9 gives 512.
  EXPECT_EQ(gm.damageableMask, 1u << 8);
  EXPECT_EQ(gm.groundMask, 1u << 9);
}

TEST_F(SessionContentTest, LevelSelectionFaultsNameFileFieldAndExpectation) {
  struct Case { const char* json; const char* line; };
  // The expected lines are regular expressions, hence the escaped brackets. The index in a message
  // is that of the offending entry: in [1, 1] the second 1 is reported as tutorialLevels[1].
  const Case cases[] = {
      {R"({"levelCount": 0, "tutorialLevels": []})", "levels.json: levelCount: expected a whole number from 1 to 1000"},
      {R"({"levelCount": 3, "tutorialLevels": [4]})", "levels.json: tutorialLevels\\[0\\]: expected a layout number 1..3"},
      {R"({"levelCount": 3, "tutorialLevels": [1, 2, 3]})", "levels.json: tutorialLevels: expected fewer tutorial levels than levelCount"},
      {R"({"levelCount": 3, "tutorialLevels": [1, 1]})", "levels.json: tutorialLevels\\[1\\]: expected a layout not listed before"},
      {R"({"levelCount": 4, "tutorialLevels": []})", "levels.json: levelCount: expected a layout file levels/level_4.json"},
      {R"({"levelCount": 3, "tutorialLevels": [], "loopStrength": {"health": -0.5}})",
       "levels.json: loopStrength.health: expected a factor 0 .. 10"},
  };
  for (const Case& c : cases) EXPECT_EXIT(LoadLevels(c.json), ::testing::ExitedWithCode(2), c.line) << c.json;
}

TEST_F(SessionContentTest, LayoutWithAnUnknownGroundLookIsRejected) {
  // Replaces a valid layout from SetUp. levels.json itself is correct here, so the fault can only
  // be found by loading the levels' own files.
  Write("levels/level_2.json", R"({"groundLook": "Lava", "spawn": {}})");
  EXPECT_EXIT(LoadLevels(R"({"levelCount": 3, "tutorialLevels": []})"), ::testing::ExitedWithCode(2),
              "level_2.json: groundLook: expected \"Ground1\" .. \"Ground10\"");
}

TEST_F(SessionContentTest, CurveFaultsNameTheCurve) {
  EXPECT_EXIT(LoadCurves(std::string("{\"currentCurve\": \"Curve4\", ") + kCurves + "}"), ::testing::ExitedWithCode(2),
              "game_manager.json: currentCurve: expected \"Curve1\", \"Curve2\" or \"Curve3\"");
  // The curve falls from 5 at level 0 to 0 at level 10, so level 10 is the one the message names.
  EXPECT_EXIT(LoadCurves(R"({"currentCurve": "Curve1", "xPCurve1": [[0, 5], [10, 0]], "xPCurve2": [[0, 4]], "xPCurve3": [[0, 8]], "damageableLayers": [8], "groundLayers": [9]})"),
              ::testing::ExitedWithCode(2), "game_manager.json: xPCurve1: expected a positive experience for every player level \\(level 10");
  // A curve without points is refused as well, under the same field name.
  EXPECT_EXIT(LoadCurves(R"({"currentCurve": "Curve1", "xPCurve1": [], "xPCurve2": [[0, 4]], "xPCurve3": [[0, 8]], "damageableLayers": [8], "groundLayers": [9]})"),
              ::testing::ExitedWithCode(2), "game_manager.json: xPCurve1: expected");
}

// Runs the loaders on the shipped content without the fixture, so a fault there would end the test
// program with the loader's message.
TEST(SessionContentShipped, TheGamesOwnContentPassesItsChecks) {
  Resources::SetRoot(SWARMFALL_CONTENT_DIR);
  GameManager gm;
  SessionContent::LoadGameManager(Resources::Load("Session/GameManager"), gm);
  LevelSpawnManager m;
  SessionContent::LoadLevels(Resources::Load("Session/Levels"), m);
  // With two tutorial layouts, at least three levels leave one or more that are not tutorials, as
  // the loader demands.
  EXPECT_GE(m.levelCount, 3);
  EXPECT_EQ(m.tutorialLevels.size(), 2u);
}

}  // namespace
