// Replays: the file keeps every field of the stream exactly and refuses what
// is not a whole replay of this format; a recorded run played back gives the
// recorded hash (exit 0), and a stream changed mid-run gives exit 3.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "fixture/fresh_contexts.h"
#include "app/replay_file.h"
#include "app/run_loop.h"
#include "app/run_options.h"
#include "shell/daily_run.h"
#include "shell/sa.h"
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
  f.today = "2027-01-03";
  f.watchFrom = 123;
  f.adverts = true;
  f.advertsCloseByThemselves = false;
  f.ads.fillRate = 0.75f;
  f.ads.loadFailures = {3, -1};
  f.startInterstitialLevel = 7;
  f.startSave = {0, 1, 2, 250};
  for (int i = 0; i < 700; ++i) {
    ReplayFrame fr;
    fr.dt = i % 3 == 0 ? 1.0f / 60 : 0.0167f + static_cast<float>(i) * 1e-6f;  // exact and inexact steps
    fr.screenWidth = i < 350 ? 720 : 1080;
    fr.input.joystick = {std::sin(static_cast<float>(i)) * 0.7f, i % 5 == 0 ? 0.25f : -0.0f};
    if (i >= 100 && i < 200) fr.input.joystick = {0.0f, 0.0f};  // -0 to 0, then a run of still frames
    if (i >= 200 && i < 300) {  // an autopilot's steer at full tilt, across both axes
      const float a = static_cast<float>(i) * 0.07f;
      fr.input.joystick = platform::Vector2{std::cos(a), std::sin(a)}.normalized();
    }
    if (i >= 300 && i < 340) fr.input.joystick = {static_cast<float>(i - 320) / 4096.0f, 1.0f};  // a thumb on a window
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
  EXPECT_EQ(r.today, f.today);
  EXPECT_EQ(r.watchFrom, 123u);
  EXPECT_TRUE(r.adverts);
  EXPECT_FALSE(r.advertsCloseByThemselves);
  EXPECT_EQ(r.ads.fillRate, 0.75f);
  EXPECT_EQ(r.ads.loadFailures, f.ads.loadFailures);
  EXPECT_EQ(r.startInterstitialLevel, 7);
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

  // A level's replay: the first frames of the run, watched from a later one.
  ReplayFile::Cut cut;
  cut.frames = 450;
  cut.watchFrom = 400;
  cut.hash = 44;
  cut.gameTime = 7.5f;
  const std::vector<std::uint8_t> part = f.Encode(&cut);
  ReplayFile p;
  ASSERT_EQ(ReplayFile::Decode(part.data(), part.size(), p), ReplayFile::Error::None);
  ASSERT_EQ(p.frames.size(), 450u);
  EXPECT_TRUE(p.frames[449].input == f.frames[449].input);
  EXPECT_EQ(p.watchFrom, 400u);
  EXPECT_EQ(p.checkpoints.size(), 1u) << "only the checkpoints it reaches";
  EXPECT_EQ(p.finalHash, 44u);
  EXPECT_EQ(p.finalGameTime, 7.5f);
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
  auto firstVersion = good;
  firstVersion[8] = 1;
  Reseal(firstVersion);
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
      {"the first format version", firstVersion, ReplayFile::Error::Version},
      {"sealed nonsense inside", badInside, ReplayFile::Error::Malformed},
  };
  for (const auto& c : cases) {
    ReplayFile r;
    EXPECT_EQ(ReplayFile::Decode(c.bytes.data(), c.bytes.size(), r), c.expected) << c.what;
  }
}

// A file of the format before, which did not keep the level interstitials
// start at: still read, with interstitials from the first level, as then.
TEST(ReplayFileTest, AVersion2FileIsReadWithInterstitialsFromTheFirstLevel) {
  ReplayFile f = Sample();
  f.startInterstitialLevel = 0;
  std::vector<std::uint8_t> bytes = f.Encode();
  // Version 3 keeps the level (a 0 here) just before the start save's length and bytes.
  const std::uint8_t tail[] = {0, 4, 0, 1, 2, 250};
  const auto at = std::search(bytes.begin(), bytes.end(), std::begin(tail), std::end(tail));
  ASSERT_NE(at, bytes.end());
  bytes.erase(at);
  bytes[8] = 2;
  const std::uint64_t length = bytes.size();
  for (int i = 0; i < 8; ++i) bytes[12 + i] = static_cast<std::uint8_t>(length >> (8 * i));
  Reseal(bytes);
  ReplayFile r;
  r.startInterstitialLevel = 5;
  ASSERT_EQ(ReplayFile::Decode(bytes.data(), bytes.size(), r), ReplayFile::Error::None);
  EXPECT_EQ(r.startInterstitialLevel, 0);
  EXPECT_EQ(r.startSave, f.startSave);
  EXPECT_EQ(r.frames.size(), f.frames.size());
  EXPECT_EQ(r.finalHash, f.finalHash);
  EXPECT_NE(ReplayFile::Describe(ReplayFile::Error::Version, 9).find("reads versions 2 to 3"), std::string::npos);
}

class ReplayRunTest : public fixture::FreshContextsTest {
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

// A first level played past its first advert's time (about 90 s): whether
// that advert shows is the operator's (the shipped configuration holds
// interstitials back to the second level). The replay keeps the setting it
// was recorded under and plays back to the same game under either local file;
// the two settings are two different games.
TEST_F(ReplayRunTest, ARunPastTheFirstAdvertReplaysUnderTheOperatorSettingItWasRecordedWith) {
  const std::string shipped = std::string(SWARMFALL_CONTENT_DIR) + "/../config/operator.json";
  std::vector<std::uint8_t> text;
  ASSERT_TRUE(Storage::ReadAll(shipped, text));
  std::string fromFirst(text.begin(), text.end());
  const std::string key = "\"startInterstitialLevel\": 1";
  const std::size_t at = fromFirst.find(key);
  ASSERT_NE(at, std::string::npos) << "the shipped configuration holds interstitials back to level 1";
  fromFirst.replace(at, key.size(), "\"startInterstitialLevel\": 0");
  const std::string fromFirstPath = (dir_ / "from-first.json").string();
  ASSERT_TRUE(Storage::WriteAtomic(fromFirstPath, std::vector<std::uint8_t>(fromFirst.begin(), fromFirst.end())));

  const struct {
    const char* name;
    std::string recordedUnder, playedUnder;
    int level;
  } cases[] = {
      {"shipped", shipped, fromFirstPath, 1},
      {"fromFirst", fromFirstPath, shipped, 0},
  };
  std::vector<std::string> hashes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions rec = Options(std::string(c.name) + "-rec");
    rec.operatorConfig = c.recordedUnder;
    rec.autopilot = true;
    rec.seed = 1;
    rec.level = 0;
    rec.maxSeconds = 100;
    rec.record = (dir_ / (std::string(c.name) + ".replay")).string();
    ASSERT_EQ(RunHeadless(rec), 0);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Storage::ReadAll(rec.record, bytes));
    ReplayFile f;
    ASSERT_EQ(ReplayFile::Decode(bytes.data(), bytes.size(), f), ReplayFile::Error::None);
    EXPECT_EQ(f.startInterstitialLevel, c.level);
    EXPECT_GT(f.finalGameTime, 95.0f) << "the run goes past the first advert's time";
    hashes.push_back(std::to_string(f.finalHash));

    RunOptions play = Options(std::string(c.name) + "-play");
    play.operatorConfig = c.playedUnder;
    play.replay = rec.record;
    EXPECT_EQ(RunHeadless(play), 0);
  }
  EXPECT_NE(hashes[0], hashes[1]) << "the advert at the first level's 90 s plays another game";
}

}  // namespace

namespace {

// The end card's REPLAY, as the window takes it: the run stops at once and
// hands over the replay of the level just finished: the run from its start,
// watched from that level's first frame (here the second level of the run).
// It plays back to the same game; watching draws nothing before that frame.
// The whole run is still kept in replays/ as it was played.
TEST_F(ReplayRunTest, ReplayAskedForWatchesTheLevelJustFinishedFromItsFirstFrame) {
  RunOptions run = Options("asked");
  run.autopilot = true;
  run.player = PilotPlayer::Still;  // falls in about 20 s on this level
  run.seed = 1;
  run.level = 5;
  run.levels = 3;
  run.keepRecentReplays = true;
  FrameHooks hooks;
  std::vector<long> starts;
  bool wasGame = false;
  long asked = -1;
  hooks.present = [&](long frame, bool, RunReport& report) {
    if (SA::IsGame() && !wasGame) starts.push_back(frame);
    wasGame = SA::IsGame();
    if (report.levels.size() == 2 && asked < 0) {
      asked = frame;
      ShellState::current().replayRequested = true;
    }
    return -1.0f;
  };
  std::string handed;
  hooks.replayWanted = [&handed](const std::string& path) { handed = path; };
  ASSERT_EQ(RunGame(run, hooks), 0);
  ASSERT_EQ(starts.size(), 2u);
  ASSERT_EQ(handed, run.dataDir + "/replays/last-level.replay");
  EXPECT_FALSE(ShellState::current().replayRequested);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(Storage::ReadAll(handed, bytes));
  ReplayFile level;
  ASSERT_EQ(ReplayFile::Decode(bytes.data(), bytes.size(), level), ReplayFile::Error::None);
  EXPECT_EQ(level.watchFrom, static_cast<std::uint32_t>(starts[1]));
  EXPECT_EQ(level.frames.size(), static_cast<std::size_t>(asked + 1)) << "it ends on the frame the level did";
  std::size_t runs = 0;
  for (const std::string& name : Storage::ListFiles(run.dataDir + "/replays"))
    if (name.rfind("run-", 0) == 0) ++runs;
  EXPECT_EQ(runs, 1u) << "the whole run is kept too";

  RunOptions verify = Options("verified");
  verify.replay = handed;
  EXPECT_EQ(RunHeadless(verify), 0);

  RunOptions watch = Options("watched");
  watch.replay = handed;
  FrameHooks eyes;
  long firstDrawn = -1;
  bool levelOnThen = false;
  eyes.watch = [](bool&, bool, float) { return true; };
  eyes.present = [&](long frame, bool, RunReport& report) {
    if (firstDrawn < 0) {
      firstDrawn = frame;
      levelOnThen = SA::IsGame() && report.levels.size() == 1;
    }
    return -1.0f;
  };
  eyes.printReport = false;
  RunGame(watch, eyes);
  EXPECT_EQ(firstDrawn, starts[1]);
  EXPECT_TRUE(levelOnThen) << "the first frame drawn is the second level's first";
}

// The menu's DAILY plays the day's run; a replay of it plays the day it was
// recorded on, never the day it is watched: the day is in its header. Moved
// to another day, the same taps play another game.
TEST_F(ReplayRunTest, ADailyRunTappedOnTheMenuPlaysTheDayOfItsRecording) {
  RunOptions rec = Options("daily");
  rec.inputScript = std::string(SWARMFALL_CONTENT_DIR) + "/../tools/input/daily.txt";
  rec.maxSeconds = 20;
  rec.record = (dir_ / "daily.replay").string();
  ASSERT_EQ(RunHeadless(rec), 0);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(Storage::ReadAll(rec.record, bytes));
  ReplayFile f;
  ASSERT_EQ(ReplayFile::Decode(bytes.data(), bytes.size(), f), ReplayFile::Error::None);
  EXPECT_EQ(f.today, DailyRun::Today());

  RunOptions same = Options("same");
  same.replay = rec.record;
  EXPECT_EQ(RunHeadless(same), 0);

  f.today = f.today == "2027-01-03" ? "2027-01-04" : "2027-01-03";
  const std::string moved = (dir_ / "moved.replay").string();
  ASSERT_TRUE(Storage::WriteAtomic(moved, f.Encode()));
  RunOptions other = Options("other");
  other.replay = moved;
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunHeadless(other), 3);
  testing::internal::GetCapturedStderr();
  EXPECT_NE(DailyRun::Today(), f.today) << "the replay's day is let go when it ends";
}

}  // namespace
