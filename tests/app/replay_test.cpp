// Replays: the file keeps every field of the stream exactly and refuses what
// is not a whole replay of this format; a recorded run played back gives the
// recorded hash (exit 0), and a stream changed mid-run gives exit 3.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/replay_file.h"
#include "app/run_loop.h"
#include "app/run_options.h"
#include "shell/shell_state.h"
#include "platform/storage/storage.h"

using namespace swarmfall;
using platform::Storage;

namespace {

ReplayFile Sample() {
  ReplayFile f;
  f.gameVersion = "1.2.3";
  f.contentHash = 0x1234567890abcdefULL;
  f.seed = 18446744073709551615ULL;
  f.startLevel = 4;
  f.levels = 2;
  f.daily = "2027-01-02";
  f.adverts = true;
  f.advertsCloseByThemselves = false;
  f.ads.fillRate = 0.75f;
  f.ads.loadFailures = {3, -1};
  f.startSave = {0, 1, 2, 250};
  for (int i = 0; i < 700; ++i) {
    ReplayFrame fr;
    fr.dt = i % 3 == 0 ? 1.0f / 60 : 0.0167f + static_cast<float>(i) * 1e-6f;  // exact and inexact steps
    fr.screenWidth = i < 350 ? 720 : 1080;
    fr.input.joystick = {std::sin(static_cast<float>(i)) * 0.7f, i % 5 == 0 ? 0.25f : -0.0f};
    fr.input.pointerHeld = i % 7 < 3;
    fr.input.pointerDown = i % 7 == 0;
    fr.input.pointerUp = i % 7 == 3;
    fr.input.pointerPosition = {static_cast<float>(i), 100.5f};
    fr.input.keysDown = i == 10 ? 1u << 4 : 0;
    fr.input.keysHeld = i >= 10 && i < 20 ? 1u << 4 : 0;
    fr.input.text = i == 30 ? "ab\n" : "";
    fr.background = i == 40 ? 1 : i == 45 ? 0 : -1;
    f.frames.push_back(fr);
  }
  f.checkpoints = {{300, 5.0f, 11}, {600, 10.0f, 22}};
  f.finalHash = 33;
  f.finalGameTime = 11.6f;
  return f;
}

std::uint32_t Bits(float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, 4);
  return u;
}

// The checksum over every byte before it, as the writer makes it.
void Reseal(std::vector<std::uint8_t>& b) {
  std::uint64_t h = 1469598103934665603ULL;
  for (std::size_t i = 0; i + 8 < b.size(); ++i) {
    h ^= b[i];
    h *= 1099511628211ULL;
  }
  for (int i = 0; i < 8; ++i) b[b.size() - 8 + i] = static_cast<std::uint8_t>(h >> (8 * i));
}

TEST(ReplayFileTest, EveryFieldComesBackBitForBit) {
  const ReplayFile f = Sample();
  const std::vector<std::uint8_t> bytes = f.Encode();
  ReplayFile r;
  ASSERT_EQ(ReplayFile::Decode(bytes.data(), bytes.size(), r), ReplayFile::Error::None);
  EXPECT_EQ(r.gameVersion, f.gameVersion);
  EXPECT_EQ(r.contentHash, f.contentHash);
  EXPECT_EQ(r.seed, f.seed);
  EXPECT_EQ(r.startLevel, 4);
  EXPECT_EQ(r.levels, 2);
  EXPECT_EQ(r.daily, f.daily);
  EXPECT_TRUE(r.adverts);
  EXPECT_FALSE(r.advertsCloseByThemselves);
  EXPECT_EQ(r.ads.fillRate, 0.75f);
  EXPECT_EQ(r.ads.loadFailures, f.ads.loadFailures);
  EXPECT_EQ(r.startSave, f.startSave);
  ASSERT_EQ(r.frames.size(), f.frames.size());
  for (std::size_t i = 0; i < f.frames.size(); ++i) {
    const ReplayFrame &a = f.frames[i], &b = r.frames[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(Bits(a.dt), Bits(b.dt));
    EXPECT_EQ(Bits(a.input.joystick.x), Bits(b.input.joystick.x));
    EXPECT_EQ(Bits(a.input.joystick.y), Bits(b.input.joystick.y));  // -0 stays -0
    EXPECT_TRUE(a.input == b.input);
    EXPECT_EQ(a.screenWidth, b.screenWidth);
    EXPECT_EQ(a.background, b.background);
  }
  ASSERT_EQ(r.checkpoints.size(), 2u);
  EXPECT_EQ(r.checkpoints[1].frame, 600u);
  EXPECT_EQ(r.checkpoints[1].hash, 22u);
  EXPECT_EQ(r.finalHash, 33u);
}

TEST(ReplayFileTest, RefusesWhatIsNotAWholeReplayOfThisFormat) {
  const std::vector<std::uint8_t> good = Sample().Encode();
  auto flipped = good;
  flipped[good.size() / 2] ^= 0x10;
  auto longer = good;
  longer.push_back(0);
  auto otherVersion = good;
  otherVersion[8] = 9;
  Reseal(otherVersion);
  auto badInside = good;
  badInside[20] = 0xff;  // the game version's length: past the end
  badInside[21] = 0xff;
  badInside[22] = 0x7f;
  Reseal(badInside);
  const std::string text = "3.0 tap 360 410\n";
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    ReplayFile::Error expected;
  } cases[] = {
      {"empty", {}, ReplayFile::Error::NotAReplay},
      {"an input script", {text.begin(), text.end()}, ReplayFile::Error::NotAReplay},
      {"the magic, cut", {good.begin(), good.begin() + 5}, ReplayFile::Error::Truncated},
      {"the first half", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}, ReplayFile::Error::Truncated},
      {"one byte short", {good.begin(), good.end() - 1}, ReplayFile::Error::Truncated},
      {"a byte changed", flipped, ReplayFile::Error::Checksum},
      {"a byte added", longer, ReplayFile::Error::Checksum},
      {"another format version", otherVersion, ReplayFile::Error::Version},
      {"sealed nonsense inside", badInside, ReplayFile::Error::Malformed},
  };
  for (const auto& c : cases) {
    ReplayFile r;
    EXPECT_EQ(ReplayFile::Decode(c.bytes.data(), c.bytes.size(), r), c.expected) << c.what;
  }
}

class ReplayRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("swarmfall_replay_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  RunOptions Options(const std::string& data) {
    RunOptions o;
    o.headless = true;
    o.dataDir = (dir_ / data).string();
    std::filesystem::create_directories(o.dataDir);
    o.reportFile = (dir_ / (data + ".json")).string();
    o.contentDir = SWARMFALL_CONTENT_DIR;
    o.operatorConfig = std::string(SWARMFALL_CONTENT_DIR) + "/../config/operator.json";
    o.operatorConfigGiven = true;
    return o;
  }
  std::filesystem::path dir_;
};

TEST_F(ReplayRunTest, ARecordedRunPlaysBackToItsHashAndAChangedStreamNamesWhereItParts) {
  RunOptions rec = Options("rec");
  rec.autopilot = true;
  rec.seed = 9;
  rec.level = 1;
  rec.maxSeconds = 30;
  rec.record = (dir_ / "run.replay").string();
  ASSERT_EQ(RunHeadless(rec), 0);

  RunOptions play = Options("play");
  play.replay = rec.record;
  EXPECT_EQ(RunHeadless(play), 0);

  // The same file with the stick pushed right for a second from frame 1000:
  // another game from there, sealed as a good file.
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(Storage::ReadAll(rec.record, bytes));
  ReplayFile f;
  ASSERT_EQ(ReplayFile::Decode(bytes.data(), bytes.size(), f), ReplayFile::Error::None);
  ASSERT_GT(f.frames.size(), 1300u);
  for (std::size_t i = 1000; i < 1060; ++i) f.frames[i].input.joystick = {1.0f, 0.0f};
  const std::string changed = (dir_ / "changed.replay").string();
  ASSERT_TRUE(Storage::WriteAtomic(changed, f.Encode()));
  RunOptions other = Options("other");
  other.replay = changed;
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunHeadless(other), 3);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("differs from its recording: first between"), std::string::npos) << said;
  EXPECT_NE(said.find("(frame 1200)"), std::string::npos) << said << "the first checkpoint after the change";
}

}  // namespace

namespace {

// The end card's REPLAY, as the window takes it: the run stops at once, keeps
// its replay in replays/ and hands over its path, and that replay plays back
// to the same game.
TEST_F(ReplayRunTest, AReplayAskedForEndsTheRunAndHandsOverItsKeptReplay) {
  RunOptions run = Options("asked");
  run.autopilot = true;
  run.seed = 3;
  run.level = 1;
  run.keepRecentReplays = true;
  FrameHooks hooks;
  long frames = 0;
  hooks.perFrame = [&frames](GameApp&) {
    if (++frames == 900) ShellState::current().replayRequested = true;
  };
  std::string handed;
  hooks.replayWanted = [&handed](const std::string& path) { handed = path; };
  ASSERT_EQ(RunGame(run, hooks), 0);
  EXPECT_EQ(frames, 900) << "the run ends on the frame the request came";
  ASSERT_FALSE(handed.empty());
  EXPECT_EQ(handed.rfind(run.dataDir + "/replays/", 0), 0u) << handed;
  EXPECT_FALSE(ShellState::current().replayRequested);
  RunOptions play = Options("watched");
  play.replay = handed;
  EXPECT_EQ(RunHeadless(play), 0);
}

}  // namespace
