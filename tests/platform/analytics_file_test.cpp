// The analytics logs on a disk that fills up: lines are whole or absent,
// the save's room is kept, drops are counted and said once, and a log never
// grows past its cap.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixture/fresh_engine_test.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/json_lines_sink.h"
#include "platform/log/log.h"
#include "platform/storage/storage.h"

using namespace platform;

namespace {

class AnalyticsFileTest : public fixture::FreshEngineTest {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir() + "analytics_file_test_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir_);
    Storage::EnsureDirectory(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
  }
  static AnalyticsEvent Event(int n) {
    ParamTable p;
    p.Add("n", static_cast<std::int32_t>(n));
    p.Add("padding", std::string(200, 'x'));
    return {"2027-01-01T00:00:00.000Z", "gameAnalytics", "design", "", "event" + std::to_string(n), p};
  }
  // Every line of a file, each of which must end in a line break.
  static std::vector<std::string> WholeLines(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(text.empty() || text.back() == '\n') << path << " ends in a torn line";
    std::vector<std::string> lines;
    for (std::size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
      lines.push_back(text.substr(at, nl - at));
    return lines;
  }
  std::string dir_;
};

// The kernel cuts a write short (the file may grow no further): the part that
// landed is taken back, so the log ends on a whole line.
TEST_F(AnalyticsFileTest, AWriteCutShortIsTakenBack) {
  const std::string path = dir_ + "/game.jsonl";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1500, 1500};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    JsonLinesSink sink(path);
    for (int n = 0; n < 40; ++n) sink.Write(Event(n));
    ::_exit(JsonLinesSink::dropped() > 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no line was dropped";
  const std::vector<std::string> lines = WholeLines(path);
  ASSERT_FALSE(lines.empty());
  EXPECT_LE(std::filesystem::file_size(path), 1500u);
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_NE(lines[i].find("\"name\":\"event" + std::to_string(i) + "\""), std::string::npos) << lines[i];
}

// A disk with 40 KiB left and 16 KiB kept for the save: the logs stop short
// of the reserve, say so once, and the save still goes in whole.
TEST_F(AnalyticsFileTest, ANearlyFullDiskKeepsTheSavesRoom) {
  std::vector<std::string> said;
  Log::SetSink([&](LogLevel, std::string_view line) { said.emplace_back(line); });
  Storage::SetReservedBytes(16 << 10);
  Storage::SetDiskBudget(40 << 10);
  JsonLinesSink a(dir_ + "/a.jsonl"), b(dir_ + "/b.jsonl");
  for (int n = 0; n < 200; ++n) (n % 2 ? a : b).Write(Event(n));
  EXPECT_GT(JsonLinesSink::dropped(), 50);
  int notices = 0;
  for (const std::string& line : said) notices += line.find("events are dropped") != std::string::npos;
  EXPECT_EQ(notices, 1) << "a full disk is said once, not once a line";
  WholeLines(dir_ + "/a.jsonl");
  WholeLines(dir_ + "/b.jsonl");
  const std::vector<std::uint8_t> save(900, 's');
  std::string error;
  EXPECT_TRUE(Storage::WriteAtomic(dir_ + "/save.data", save, &error)) << error;
  EXPECT_TRUE(Storage::WriteAtomic(dir_ + "/save.data", save, &error)) << "and again: " << error;

  // Past the budget a write fails as on a full disk, and leaves nothing behind.
  Storage::SetDiskBudget(100);
  EXPECT_FALSE(Storage::WriteAtomic(dir_ + "/report.json", std::vector<std::uint8_t>(500, 'r'), &error));
  EXPECT_NE(error.find("No space left"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/report.json"));
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// Three megabytes of events into one log: the log rotates at its cap into
// <name>.1, so it and its one older part stay under two caps together.
TEST_F(AnalyticsFileTest, ALogRotatesAtItsCap) {
  const std::string path = dir_ + "/game.jsonl";
  {
    JsonLinesSink sink(path);
    for (int n = 0; n < 12000; ++n) sink.Write(Event(n));
  }
  EXPECT_LE(std::filesystem::file_size(path), JsonLinesSink::kMaxFileBytes);
  EXPECT_LE(std::filesystem::file_size(path + ".1"), JsonLinesSink::kMaxFileBytes);
  EXPECT_GT(std::filesystem::file_size(path + ".1"), JsonLinesSink::kMaxFileBytes - 1000);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 2);
  const std::vector<std::string> lines = WholeLines(path);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("\"name\":\"event11999\""), std::string::npos) << "the newest events are kept";
  EXPECT_EQ(JsonLinesSink::dropped(), 0);
}

}  // namespace
