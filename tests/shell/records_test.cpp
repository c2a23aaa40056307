// The player's records: what a finished run sets and breaks, the daily best,
// the file read back as written, and a broken or doctored file that costs
// the records but never the game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixture/fresh_contexts.h"
#include "platform/log/log.h"
#include "platform/storage/storage.h"
#include "shell/records.h"
#include "shell/shell_state.h"

using namespace platform;
using namespace swarmfall;

namespace {

Records::Run LevelRun(int level, bool win, float gameTime, float playTime, int kills, int playerLevel) {
  Records::Run r;
  r.level = level;
  r.win = win;
  r.gameTime = gameTime;
  r.playTime = playTime;
  r.kills = kills;
  r.playerLevel = playerLevel;
  r.bosses = win ? 1 : 0;
  r.evolutions = 1;
  return r;
}

unsigned Bits(std::initializer_list<Records::Kind> kinds) {
  unsigned b = 0;
  for (Records::Kind k : kinds) b |= 1u << k;
  return b;
}

TEST(RecordsTest, ARunSetsItsLevelsRecordsAndBreaksOnlyTheOnesItBeats) {
  Records r;
  // The first run of a level sets its records without breaking any.
  EXPECT_FALSE(r.Submit(LevelRun(3, false, 300.0f, 310.0f, 900, 12)).any());
  struct Case {
    const char* what;
    Records::Run run;
    unsigned fell;
  };
  const Case cases[] = {
      {"a shorter, poorer loss breaks nothing", LevelRun(3, false, 200.0f, 205.0f, 500, 10), 0},
      {"more kills alone", LevelRun(3, false, 250.0f, 255.0f, 1000, 11), Bits({Records::MostKills})},
      {"the first win of the level sets the fastest win silently; the rest it beats",
       LevelRun(3, true, 602.0f, 700.0f, 1500, 20), Bits({Records::BestTime, Records::MostKills, Records::HighestLevel})},
      {"a slower win beats nothing", LevelRun(3, true, 602.0f, 720.0f, 1400, 19), 0},
      {"a faster win", LevelRun(3, true, 602.0f, 650.0f, 1200, 18), Bits({Records::FastestWin})},
      {"another level is its own", LevelRun(4, true, 602.0f, 640.0f, 50, 2), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(r.Submit(c.run).kinds, c.fell) << c.what;
  const Records::Level& three = r.levels.at(3);
  EXPECT_FLOAT_EQ(three.bestTime, 602.0f);
  EXPECT_FLOAT_EQ(three.fastestWin, 650.0f);
  EXPECT_EQ(three.mostKills, 1500);
  EXPECT_EQ(three.highestLevel, 20);
  EXPECT_EQ(r.totals.runs, 7);
  EXPECT_EQ(r.totals.kills, 900 + 500 + 1000 + 1500 + 1400 + 1200 + 50);
  EXPECT_EQ(r.totals.bosses, 4);
  EXPECT_EQ(r.totals.evolutions, 7);
  EXPECT_NEAR(r.totals.playSeconds, 310.0 + 205 + 255 + 700 + 720 + 650 + 640, 0.01);

  // A continued run's clock began in another session: it counts for time
  // survived but can never be the fastest win.
  Records::Run resumed = LevelRun(3, true, 602.0f, 100.0f, 10, 5);
  resumed.resumed = true;
  EXPECT_EQ(r.Submit(resumed).kinds, 0u);
  EXPECT_FLOAT_EQ(r.levels.at(3).fastestWin, 650.0f);
}

TEST(RecordsTest, ADailyRunKeepsItsDaysBestAndNoLevelsRecords) {
  Records r;
  Records::Run run = LevelRun(5, false, 300.0f, 300.0f, 800, 12);
  run.daily = "2027-01-02";
  EXPECT_FALSE(r.Submit(run).any());
  EXPECT_TRUE(r.levels.empty());
  run.gameTime = 250.0f;  // shorter: not the best
  EXPECT_FALSE(r.Submit(run).daily);
  run.gameTime = 400.0f;
  EXPECT_TRUE(r.Submit(run).daily);
  Records::Run won = run;
  won.win = true;
  won.gameTime = 300.0f;  // a win beats any loss
  EXPECT_TRUE(r.Submit(won).daily);
  EXPECT_TRUE(r.daily.at("2027-01-02").won);
  EXPECT_EQ(r.totals.runs, 4);
  // Only the last days are kept.
  for (int d = 0; d < Records::kMaxDailies + 5; ++d) {
    char date[16];
    std::snprintf(date, sizeof date, "2028-%02d-%02d", 1 + d / 28 % 12, 1 + d % 28);
    run.daily = std::string("2") + std::to_string(100 + d / 336) + std::string(date).substr(4);
    r.Submit(run);
  }
  EXPECT_EQ(r.daily.size(), static_cast<std::size_t>(Records::kMaxDailies));
  EXPECT_EQ(r.daily.count("2027-01-02"), 0u);
}

TEST(RecordsTest, TheFileReadsBackAsWrittenAndSkipsWhatIsOutOfRange) {
  Records r;
  r.Submit(LevelRun(1, true, 602.0f, 640.5f, 1834, 23));
  r.Submit(LevelRun(2, false, 88.0f, 88.0f, 40, 3));
  Records::Run day = LevelRun(1, false, 120.0f, 120.0f, 70, 4);
  day.daily = "2027-01-02";
  r.Submit(day);
  r.levels.at(1).replay[Records::MostKills] = true;
  r.daily.at("2027-01-02").replay = true;
  Records back;
  std::string error;
  ASSERT_TRUE(back.FromJson(r.ToJson(), error)) << error;
  EXPECT_EQ(back.ToJson(), r.ToJson());
  EXPECT_TRUE(back.levels.at(1).replay[Records::MostKills]);
  EXPECT_FALSE(back.levels.at(1).replay[Records::BestTime]);

  // Doctored entries are dropped one by one; the rest stands.
  const std::string doctored =
      R"({"version": 1, "totals": {"runs": -4, "kills": "many", "playSeconds": 1e300},
          "levels": [{"level": 0, "mostKills": 5}, {"level": 2, "bestTime": -1, "mostKills": 9,
                      "replays": ["../../etc/passwd", "mostKills"]}, 7],
          "daily": [{"date": "../x", "won": true}, {"date": "2027-13-40x"}, {"date": "2027-01-03", "kills": 3}]})";
  ASSERT_TRUE(back.FromJson(doctored, error)) << error;
  EXPECT_EQ(back.totals.runs, 0);
  EXPECT_EQ(back.totals.kills, 0);
  EXPECT_EQ(back.totals.playSeconds, 0.0);
  ASSERT_EQ(back.levels.size(), 1u);
  EXPECT_FLOAT_EQ(back.levels.at(2).bestTime, 0.0f);
  EXPECT_EQ(back.levels.at(2).mostKills, 9);
  EXPECT_TRUE(back.levels.at(2).replay[Records::MostKills]);
  ASSERT_EQ(back.daily.size(), 1u);
  EXPECT_EQ(back.daily.at("2027-01-03").kills, 3);
  // The names of kept replays follow from the level and the record alone.
  EXPECT_EQ(Records::ReplayName(2, Records::MostKills), "level-2-most-kills.replay");
  EXPECT_EQ(Records::DailyReplayName("2027-01-03"), "daily-2027-01-03.replay");

  for (const char* junk : {"", "[1, 2]", "{\"version\": 2}", "{\"levels\": []}", "not json"})
    EXPECT_FALSE(back.FromJson(junk, error)) << junk;
}

class RecordsFileTest : public fixture::FreshContextsTest {
 protected:
  void SetUp() override {
    dir = Storage::MakeTemporaryDirectory("records-test-");
    ASSERT_FALSE(dir.empty());
    Storage::SetPersistentDataPath(dir);
    platform::Log::SetSink([this](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    Storage::RemoveTree(dir);
  }
  static void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string dir;
  std::vector<std::string> lines;
};

TEST_F(RecordsFileTest, ABrokenFileIsMovedAsideAndSaidAndTheNextRunStartsAfresh) {
  WriteText(Records::Path(), "{\"version\": 1, \"levels\": [");
  Records::Load();
  EXPECT_TRUE(Records::Current().levels.empty());
  EXPECT_FALSE(Storage::Exists(Records::Path()));
  EXPECT_EQ(ReadText(dir + "/records.json.bad"), "{\"version\": 1, \"levels\": [");
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("Records file unreadable"), std::string::npos) << lines.back();
  EXPECT_NE(lines.back().find("records.json.bad"), std::string::npos) << lines.back();

  Records::Current().Submit(LevelRun(1, false, 50.0f, 50.0f, 10, 2));
  ASSERT_TRUE(Records::Save());
  Records::Load();
  EXPECT_EQ(Records::Current().levels.at(1).mostKills, 10);
  // A second broken file does not overwrite the first one set aside.
  WriteText(Records::Path(), "junk");
  Records::Load();
  EXPECT_EQ(ReadText(dir + "/records.json.bad.2"), "junk");
}

TEST_F(RecordsFileTest, EachRecordKeepsTheReplayOfTheRunThatSetItWhileItStands) {
  Records& r = Records::Current();
  r.Submit(LevelRun(1, false, 100.0f, 100.0f, 300, 8));
  Records::KeepReplays({1, 2, 3});
  const std::string kills = Records::ReplayDir() + "/" + Records::ReplayName(1, Records::MostKills);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(Storage::ReadAll(kills, bytes));
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_TRUE(r.levels.at(1).replay[Records::MostKills]);
  EXPECT_FALSE(r.levels.at(1).replay[Records::FastestWin]);  // no win, no record, no replay

  // Beaten by a run with a recording: the new replay replaces the old.
  r.Submit(LevelRun(1, false, 90.0f, 90.0f, 400, 7));
  Records::KeepReplays({4});
  ASSERT_TRUE(Storage::ReadAll(kills, bytes));
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{4}));
  const std::string time = Records::ReplayDir() + "/" + Records::ReplayName(1, Records::BestTime);
  ASSERT_TRUE(Storage::ReadAll(time, bytes));
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));  // the time record still stands

  // Beaten by a run with none: the record that fell takes its replay with it.
  r.Submit(LevelRun(1, false, 95.0f, 95.0f, 500, 7));
  Records::KeepReplays({});
  EXPECT_FALSE(Storage::Exists(kills));
  EXPECT_FALSE(r.levels.at(1).replay[Records::MostKills]);
  EXPECT_TRUE(r.levels.at(1).replay[Records::BestTime]);
  Records::Load();  // and the file on disk says the same
  EXPECT_FALSE(Records::Current().levels.at(1).replay[Records::MostKills]);
  EXPECT_TRUE(Records::Current().levels.at(1).replay[Records::BestTime]);
}

}  // namespace
