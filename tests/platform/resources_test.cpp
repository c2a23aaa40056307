/*
 * Writes small JSON files into a folder of its own and loads them back by resource path, checking
 * either the typed values or the wording of the failure line. SetUp must come first: it points the
 * static Resources at that folder and makes a failure throw, which FailLine turns back into text
 * to compare. Levels in one test get different numbers, as the folder is shared by the whole
 * process. The last test leaves JSON aside and checks atomic file replacement.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <unistd.h>
#include <fstream>
#include <stdexcept>
#include <string>

#include "fixture/fresh_engine_test.h"
#include "platform/resources/resources.h"
#include "platform/storage/storage.h"

using namespace platform;

namespace {

class ContentTest : public fixture::FreshEngineTest {
 protected:
  // The process id in the folder name keeps test processes running at once out of each other's
  // files. The levels folder has to exist before Write, since an ofstream creates a file but not
  // its parent folders.
  void SetUp() override {
    dir_ = ::testing::TempDir() + "content_test_" + std::to_string(::getpid());
    Storage::EnsureDirectory(dir_ + "/levels");
    Resources::SetRoot(dir_);
    // Throwing leaves the reader call at the point of failure, so no test goes on with a value
    // that was refused.
    Resources::SetFailHandler([](const std::string& line) { throw std::runtime_error(line); });
  }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the next Load.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ + "/" + rel) << text; }
  // An empty result means f reported no failure; exceptions that are not a runtime_error pass
  // through and fail the test.
  std::string FailLine(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }
  std::string dir_;
};

TEST_F(ContentTest, ResourcePathsMapToSnakeCaseFiles) {
  EXPECT_EQ(Resources::FileFor("Levels/Level 3"), "levels/level_3.json");
  // An inner capital starts a new word, but neither the first letter, a letter after a slash nor
  // the digit in Enemy1 gets an underscore.
  EXPECT_EQ(Resources::FileFor("SettingsData"), "settings_data.json");
  EXPECT_EQ(Resources::FileFor("Prefabs/Enemy1"), "prefabs/enemy1.json");
}

TEST_F(ContentTest, TypedFieldsAndCurves) {
  Write("levels/level_1.json", R"({"finishAt": 900, "speed": 2.5, "tint": "#FF8000", "need": [[0, 5], [10, 50]],
                                   "spawn": {"windows": [{"lifeStart": 0}]}})");
  ContentReader r = Resources::Load("Levels/Level 1");
  EXPECT_EQ(r.Int("finishAt"), 900);
  EXPECT_FLOAT_EQ(r.Float("speed"), 2.5f);
  // The green byte is hex 80, so 128 of 255, about 0.502.
  EXPECT_FLOAT_EQ(r.Colour("tint").g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(r.CurveOf("need").Evaluate(10), 50.0f);
  EXPECT_EQ(r.Object("spawn").Array("windows").At(0).Int("lifeStart"), 0);
  EXPECT_EQ(r.Int("missing", 7), 7);
}

TEST_F(ContentTest, BadContentNamesFileFieldAndExpectation) {
  Write("levels/level_2.json", R"({"finishAt": "soon", "spawn": {"windows": [{"lifeStart": true}]}})");
  Write("levels/level_4.json", R"({"finishAt": )");
  ContentReader r = Resources::Load("Levels/Level 2");
  EXPECT_EQ(FailLine([&] { r.Int("finishAt"); }),
            "swarmfall: " + dir_ + "/levels/level_2.json: finishAt: expected a whole number");
  // A JSON true is refused as a number, not read as 1.
  EXPECT_EQ(FailLine([&] { r.Object("spawn").Array("windows").At(0).Float("lifeStart"); }),
            "swarmfall: " + dir_ + "/levels/level_2.json: spawn.windows[0].lifeStart: expected a number");
  EXPECT_NE(FailLine([&] { r.Int("nothing"); }).find("nothing: expected a value (the field is missing)"),
            std::string::npos);
  EXPECT_NE(FailLine([] { Resources::Load("Levels/Level 9"); }).find("level_9.json: expected an existing content file"),
            std::string::npos);
  std::string syntax = FailLine([] { Resources::Load("Levels/Level 4"); });
  // The raw string ends before its closing parenthesis, so the file holds 13 characters and column
  // 14 is where the value should have begun.
  EXPECT_NE(syntax.find("level_4.json: line 1, column 14 ("), std::string::npos) << syntax;
  EXPECT_NE(syntax.find("): expected valid JSON"), std::string::npos) << syntax;
}

TEST_F(ContentTest, SyntaxErrorsNameLineAndColumn) {
  Write("levels/level_5.json", "{\n  \"finishAt\": 900,\n  \"speed\": 2.5,,\n}\n");
  std::string line = FailLine([] { Resources::Load("Levels/Level 5"); });
  // Columns count from 1: the first comma after 2.5 is at 15, the surplus one at 16.
  EXPECT_NE(line.find("level_5.json: line 3, column 16"), std::string::npos) << line;
}

// A field no reader asks about is a misspelling: named with its path, once
// the readers are done. Fields read, asked about (Has) or inside values read
// whole (curves, colours) are known.
TEST_F(ContentTest, UnknownFieldsAreNamed) {
  Write("levels/level_6.json", R"({"finishAt": 900, "spawn": {"windows": [{"lifeStart": 0, "lifeStrat": 5}]},
                                   "need": [{"t": 0, "v": 1}], "optional": 1})");
  ContentReader r = Resources::Load("Levels/Level 6");
  r.Int("finishAt");
  r.CurveOf("need");
  r.Has("optional");
  ContentReader w = r.Object("spawn").Array("windows").At(0);
  w.Int("lifeStart");
  EXPECT_EQ(FailLine([] { Resources::CheckUnknownFields(); }),
            "swarmfall: " + dir_ +
                "/levels/level_6.json: spawn.windows[0].lifeStrat: expected a known field: nothing reads \"lifeStrat\" "
                "(misspelt?)");
  // Asking with a fallback counts as reading too, so the same check now finds nothing left to
  // name.
  w.Int("lifeStrat", 0);
  EXPECT_EQ(FailLine([] { Resources::CheckUnknownFields(); }), "");
}

// Numbers never wrap or overflow into something else: one line names the
// file, the field and the range.
TEST_F(ContentTest, NumbersAreRangeCheckedNeverWrapped) {
  // Wrapped to 32 bits, 4294967297 would read as 1 and -2147483649 as 2147483647, both plausible
  // values. 1e39 fits a double but lies beyond the largest float, about 3.4e38.
  Write("levels/level_3.json", R"({"pool": 4294967297, "low": -2147483649, "count": 2000000000, "small": 3,
                                   "far": 1e39, "list": [1, 9999999999], "at": [0, 0, 1e300],
                                   "curve": [{"t": 0, "v": 1, "in": "steep"}]})");
  ContentReader r = Resources::Load("Levels/Level 3");
  const std::string file = "swarmfall: " + dir_ + "/levels/level_3.json: ";
  struct Case {
    std::function<void()> read;
    std::string line;
  };
  // The lambdas only run in the loop below, each through FailLine, so one refused read does not
  // keep the next from being tried.
  const Case cases[] = {
      {[&] { r.Int("pool"); }, "pool: expected a whole number that fits 32 bits"},
      {[&] { r.Int("low"); }, "low: expected a whole number that fits 32 bits"},
      {[&] { r.IntIn("count", 0, 5000); }, "count: expected a whole number from 0 to 5000"},
      {[&] { r.IntIn("small", 4, 10); }, "small: expected a whole number from 4 to 10"},
      {[&] { r.IntIn("far", 0, 10); }, "far: expected a whole number from 0 to 10"},
      {[&] { r.Float("far"); }, "far: expected a number within the range of a float"},
      {[&] { r.Array("list").IntAt(1); }, "list[1]: expected a whole number that fits 32 bits"},
      {[&] { r.Vec3("at"); }, "at: expected a number within the range of a float"},
      {[&] { r.CurveOf("curve"); }, "curve: expected a number"},
  };
  for (const Case& c : cases) EXPECT_EQ(FailLine(c.read), file + c.line);
  // A number beyond even a double stops the parse itself (found by the content fuzzer: it aborted the game).
  Write("levels/level_5.json", R"({"finishAt": 1e400})");
  EXPECT_EQ(FailLine([] { Resources::Load("Levels/Level 5"); }),
            "swarmfall: " + dir_ + "/levels/level_5.json: number overflow parsing '1e400': expected valid JSON");
  // The upper bound is inclusive: 3 passes in 0 to 3.
  EXPECT_EQ(r.IntIn("small", 0, 3), 3);
  EXPECT_EQ(r.IntIn("missing", 0, 3, 2), 2);
}

TEST_F(ContentTest, AtomicWriteReplacesTheWholeFile) {
  std::string path = dir_ + "/save.data";
  ASSERT_TRUE(Storage::WriteAtomic(path, {1, 2, 3, 4, 5}));
  // The second write is shorter on purpose: bytes 2 to 5 of the first would still follow the 9 if
  // the old file were overwritten in place.
  ASSERT_TRUE(Storage::WriteAtomic(path, {9}));
  std::vector<std::uint8_t> back;
  ASSERT_TRUE(Storage::ReadAll(path, back));
  EXPECT_EQ(back, std::vector<std::uint8_t>{9});
  // Missing parent folders are not created; the write returns false.
  EXPECT_FALSE(Storage::WriteAtomic(dir_ + "/no/such/dir/file", {1}));
}

}  // namespace
