#include "app/run_loop.h"

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <vector>

#include "app/autopilot.h"
#include "app/frame_meter.h"
#include "app/game_app.h"
#include "app/game_probe.h"
#include "app/input_script.h"
#include "app/run_limits.h"
#include "app/replay_file.h"
#include "app/replay_recorder.h"
#include "app/run_report.h"
#include "monetisation/operator_config.h"
#include "session/game_manager.h"
#include "session/save_data.h"
#include "session/save_file.h"
#include "shell/daily_run.h"
#include "shell/records.h"
#include "shell/sa.h"
#include "shell/shell_state.h"

#include <nlohmann/json.hpp>
#include "platform/analytics/analytics.h"
#include "platform/device/stop_request.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/storage/storage.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/ui/screen.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

using namespace platform;

namespace swarmfall {

namespace {

// FNV-1a over every log line and the level's state after each frame: the same
// seed and input give the same hash.
struct EventHash {
  std::uint64_t h = 1469598103934665603ULL;
  void AddWord(std::uint64_t w) {
    // Takes the low byte first by shifting, so the result does not depend on the machine's byte
    // order.
    for (int i = 0; i < 8; ++i, w >>= 8) {
      h ^= w & 0xffu;
      h *= 1099511628211ULL;
    }
  }
  void Add(std::string_view s) {
    for (unsigned char c : s) {
      h ^= c;
      h *= 1099511628211ULL;
    }
    // The line end is hashed too, so "ab" then "c" differs from "a" then "bc".
    h ^= '\n';
    h *= 1099511628211ULL;
  }
  std::string Hex() const {
    // Sixteen hex digits, padded with zeros, and the terminating null.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
  }
};

double PeakRssMb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200.
  return static_cast<double>(ru.ru_maxrss) / 1024.0;
}

// What the save file on disk holds now, read back through the game's own reader.
std::string SaveFileJson() {
  SaveData d;
  // A save that cannot be read gives an empty string, not an error.
  if (!SaveFile::Read(SA::Hide::savePath(), d)) return "";
  // The ordered type keeps the fields in the order they are added here.
  nlohmann::ordered_json j;
  j["privacyPolicyAccepted"] = d.privacyPolicyAccepted;
  j["level"] = d.level;
  j["playerLevel"] = d.playerLevel;
  j["levelStarts"] = d.levelStarts;
  j["playerXP"] = d.playerXP;
  j["playerHealth"] = d.playerHealth;
  j["gameTime"] = d.gameTime;
  auto list = [](const EquipmentList& l) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const EquipmentData& e : l.items) a.push_back({{"index", e.index}, {"level", e.level}});
    return a;
  };
  j["weaponDatas"] = list(d.weaponDatas);
  j["moduleDatas"] = list(d.moduleDatas);
  return j.dump();
}

// The operator's identifiers are checked before anything runs; an error
// names the field, never its value. 0, or the exit code.
int LoadOperatorConfig(const RunOptions& o) {
  std::string configError;
  OperatorConfig::current() = OperatorConfig{};
  if (!o.operatorConfigGiven && !Storage::Exists(o.operatorConfig)) {
    // An installation without an ad account plays without adverts.
    Log::Warning("swarmfall: no operator configuration (" + o.operatorConfig + "): adverts are off");
  } else if (!OperatorConfig::Load(o.operatorConfig, OperatorConfig::current(), configError)) {
    std::fprintf(stderr, "swarmfall: %s\n", configError.c_str());
    return 2;
  }
  return 0;
}

#ifndef SWARMFALL_VERSION
#define SWARMFALL_VERSION "dev"
#endif
constexpr const char* kGameVersion = SWARMFALL_VERSION;

// A replay to play: read and checked; 0, or exit 2 with one line saying why.
int LoadReplay(const std::string& path, ReplayFile& file) {
  std::vector<std::uint8_t> bytes;
  if (!Storage::Exists(path) || !Storage::ReadAll(path, bytes, ReplayFile::kMaxFileBytes)) {
    std::fprintf(stderr, "swarmfall: --replay: cannot read %s (missing, unreadable or over %zu MB)\n", path.c_str(),
                 ReplayFile::kMaxFileBytes >> 20);
    return 2;
  }
  std::uint32_t version = 0;
  const ReplayFile::Error e = ReplayFile::Decode(bytes.data(), bytes.size(), file, &version);
  if (e != ReplayFile::Error::None) {
    std::fprintf(stderr, "swarmfall: --replay: %s: %s\n", path.c_str(), ReplayFile::Describe(e, version).c_str());
    return 2;
  }
  return 0;
}

// The replay's start: its seed, level and adverts, and its save in the
// (fresh) data folder, before the game reads it. Of the operator's
// configuration only what plays a part in the game is in the replay (whether
// there is an account, the network's behaviour, the level interstitials start
// at); the local file's is never used, and its identifiers, secrets that make
// no difference to the game, are never written.
int StartFromReplay(const ReplayFile& file, RunOptions& run) {
  run.seed = file.seed;
  run.level = file.startLevel;
  run.levels = file.levels;
  run.daily = file.daily;
  run.maxSeconds = 0.0;
  OperatorConfig::current() = OperatorConfig{};
  if (file.adverts) OperatorConfig::current().sdkKey = "replay";
  OperatorConfig::current().localAdNetwork = file.ads;
  OperatorConfig::current().startInterstitialLevel = file.startInterstitialLevel;
  const std::string save = run.dataDir + "/save.data";
  std::string error;
  if (!file.startSave.empty() && !Storage::WriteAtomic(save, file.startSave, &error)) {
    std::fprintf(stderr, "swarmfall: --replay: cannot lay out its save (%s)\n", error.c_str());
    return 1;
  }
  if (file.startSave.empty()) Storage::Remove(save);
  return 0;
}

// What a recording starts from: the options that shape the game and the save on disk.
ReplayFile RecordingHeader(const RunOptions& o, const GameApp::Options& ao) {
  ReplayFile h;
  h.gameVersion = kGameVersion;
  h.seed = o.seed;
  h.startLevel = o.level;
  h.levels = o.levels;
  h.daily = o.daily;
  h.today = DailyRun::Today();
  h.adverts = !OperatorConfig::current().sdkKey.empty();
  h.advertsCloseByThemselves = ao.advertsCloseByThemselves;
  h.ads = OperatorConfig::current().localAdNetwork;
  h.startInterstitialLevel = OperatorConfig::current().startInterstitialLevel;
  const std::string save = SA::Hide::savePath();
  if (Storage::Exists(save)) Storage::ReadAll(save, h.startSave, 4u << 20);
  return h;
}

// The replay as the run left it: to --record's file, and into replays/.
// The data folder's replays: the last runs and the last level played.
std::string ReplaysDir() { return Storage::persistentDataPath() + "/replays"; }

// Where the window keeps the replay of the last level played: REPLAY on the
// end cards watches it (the page offers it as a download too).
std::string LastLevelReplayPath() { return ReplaysDir() + "/last-level.replay"; }

void WriteRecording(const RunOptions& o, const ReplayRecorder& recorder) {
  std::string error;
  if (!o.record.empty() && !recorder.Write(o.record, error))
    std::fprintf(stderr, "swarmfall: cannot write the replay %s (%s)\n", o.record.c_str(), error.c_str());
  if (!o.keepRecentReplays) return;
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "run-%Y%m%d-%H%M%S", &utc);
  if (recorder.KeepRecent(ReplaysDir(), stamp, error).empty())
    std::fprintf(stderr, "swarmfall: cannot keep the run's replay (%s)\n", error.c_str());
}


// A level has just ended: its replay (the run up to now, watched from the
// level's first frame) goes to the records it set and, for the window, to
// the last level's file. Between frames: no frame of play pays for it.
// True when the last level's file was written.
bool KeepLevelReplay(const RunOptions& o, const ReplayRecorder& recorder, long levelStart, std::uint64_t hash) {
  const bool records = !Records::Current().pendingReplays.empty();
  if (!records && !o.keepRecentReplays) return false;
  const std::vector<std::uint8_t> bytes =
      recorder.EncodeUpToNow(static_cast<std::uint32_t>(std::max(levelStart, 0L)), hash, Time::time());
  if (records) Records::KeepReplays(bytes);
  if (!o.keepRecentReplays) return false;
  std::string error = "cannot make the folder";
  if (!Storage::EnsureDirectory(ReplaysDir()) ||
      !Storage::WriteAtomic(LastLevelReplayPath(), bytes, &error)) {
    std::fprintf(stderr, "swarmfall: cannot keep the level's replay (%s)\n", error.c_str());
    return false;
  }
#ifdef __EMSCRIPTEN__
  // Into the browser's storage now, as the save is.
  EM_ASM(if (Module.storeSave) Module.storeSave(false););
#endif
  return true;
}

// Where a replay played back parts from its recording: the first checkpoint
// whose hash differs, or the end. 0 when it played the same game.
int CompareWithRecording(const ReplayFile& file, const std::vector<ReplayCheckpoint>& seen, std::uint64_t finalHash,
                         long frames) {
  if (static_cast<std::size_t>(frames) < file.frames.size()) {
    std::fprintf(stderr, "swarmfall: the replay stopped after %ld of its %zu frames\n", frames, file.frames.size());
    return 3;
  }
  float lastSame = 0.0f;
  for (std::size_t i = 0; i < file.checkpoints.size() && i < seen.size(); ++i) {
    if (file.checkpoints[i].hash != seen[i].hash || file.checkpoints[i].frame != seen[i].frame) {
      std::fprintf(stderr,
                   "swarmfall: the replay differs from its recording: first between %.2f s and %.2f s of game time "
                   "(frame %u)\n",
                   static_cast<double>(lastSame), static_cast<double>(file.checkpoints[i].gameTime),
                   file.checkpoints[i].frame);
      return 3;
    }
    lastSame = file.checkpoints[i].gameTime;
  }
  if (finalHash != file.finalHash) {
    std::fprintf(stderr,
                 "swarmfall: the replay differs from its recording: first between %.2f s of game time and its end "
                 "at %.2f s\n",
                 static_cast<double>(lastSame), static_cast<double>(file.finalGameTime));
    return 3;
  }
  return 0;
}

GameApp::Options AppOptions(const RunOptions& o) {
  GameApp::Options ao;
  ao.seed = o.seed;
  ao.contentDir = o.contentDir;
  ao.dataDir = o.dataDir;
  ao.startLevel = o.level;
  ao.daily = o.daily;
  // Headless and piloted runs have no hand to close an advert.
  ao.advertsCloseByThemselves = o.headless || o.autopilot || !o.inputScript.empty() || !o.screenshot.empty();
  return ao;
}

// The report on standard output, or written whole to --report's file (a
// failed write leaves no file behind and is exit 1).
int EmitReport(const RunOptions& o, const FrameHooks& hooks, const RunReport& report) {
  std::string json = report.ToJson();
  if (o.reportFile.empty()) {
    if (hooks.printReport) std::printf("%s\n", json.c_str());
    return 0;
  }
  json += '\n';
  std::string error;
  if (!Storage::WriteFile(o.reportFile, std::vector<std::uint8_t>(json.begin(), json.end()), &error)) {
    std::fprintf(stderr, "swarmfall: cannot write the report (%s)\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int RunGame(const RunOptions& options, FrameHooks& hooks) {
  // Every run starts as a fresh process would: the window plays a replay and
  // the player's game again in one process, and neither may inherit the
  // other's shell state (a daily run in play, the log's line numbers).
  ShellState::Reset();
  RunOptions o = options;
  EventHash hash;
  bool verbose = o.verbose;
  // The hash takes the game's lines, from its boot on: not what the
  // installation's set-up said (a replay starts from its own).
  bool hashing = false;
  Log::SetSink([&hash, &hashing, verbose](LogLevel level, std::string_view line) {
    if (hashing) hash.Add(line);
    if (verbose || level == LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
  // A replay brings its own start; else the operator's identifiers are
  // checked before anything runs.
  ReplayFile replay;
  const bool replaying = !o.replay.empty();
  int code = 0;
  if (!replaying) code = LoadOperatorConfig(o);
  else if (hooks.loadedReplay) replay = std::move(*hooks.loadedReplay);
  else code = LoadReplay(o.replay, replay);
  if (code == 0 && replaying) code = StartFromReplay(replay, o);
  if (code) {
    Log::SetSink({});
    return code;
  }
  // A replay plays the day it was recorded on (the menu's daily run); any other run today's.
  DailyRun::PinToday(replaying ? replay.today : "");
  struct Unpin {
    ~Unpin() { DailyRun::PinToday(""); }
  } unpin;
  // A daily run's seed comes from its date, the same for everyone.
  if (!o.daily.empty() && !replaying) o.seed = DailyRun::Seed(o.daily);
  InputScript script;
  if (!o.inputScript.empty() && !replaying) {
    std::string error;
    if (!script.LoadFile(o.inputScript, error)) {
      Log::SetSink({});
      std::fprintf(stderr, "swarmfall: %s\n", error.c_str());
      return 2;
    }
  }

  GameApp::Options appOptions = AppOptions(o);
  if (replaying) appOptions.advertsCloseByThemselves = replay.advertsCloseByThemselves;
  hashing = true;
  GameApp app(appOptions);
  ReplayRecorder recorder;
  if (!o.record.empty() || o.keepRecentReplays) recorder.Start(RecordingHeader(o, appOptions));
  app.Boot();
  const std::uint64_t contentHash = Resources::ContentHash();
  if (replaying && (replay.gameVersion != kGameVersion || replay.contentHash != contentHash)) {
    Log::SetSink({});
    app.Quit();
    if (replay.gameVersion != kGameVersion)
      std::fprintf(stderr, "swarmfall: --replay: %s was made by version %s of the game; this is version %s\n",
                   o.replay.c_str(), replay.gameVersion.c_str(), kGameVersion);
    else
      std::fprintf(stderr, "swarmfall: --replay: %s was made with other game content than this build's\n",
                   o.replay.c_str());
    return 2;
  }
  if (recorder.recording()) recorder.SetContentHash(contentHash);
  Autopilot pilot(o.player, o.pick, o.seed);
  RunReport report;
  report.seed = o.seed;
  GameProbe probe;
  FrameMeter meter;
  RunLimits limits(o);
  int levelsDone = 0;
  // A replay's taps are in its stream: the runner presses nothing itself.
  const bool pressFlowControls = hooks.pressFlowControls && !replaying;
  std::vector<ReplayCheckpoint> seen;
  if (replaying) seen.reserve(replay.checkpoints.size() + 1);
  ReplayFrame recorded;
  long levelStart = -1;  ///< the frame the level in play (or the last one) started on
  bool levelReplayKept = false;  ///< this run wrote the last level's replay
  const auto wallStart = std::chrono::steady_clock::now();
  if (hooks.afterUi) app.SetAfterUi(hooks.afterUi);
  for (long frame = 0;; ++frame) {
    // The system asked the program to stop: the run ends here, as a quit.
    if (StopRequest::requested()) break;
    bool show = true;
    float dt = o.frameTime;
    if (replaying) {
      if (static_cast<std::size_t>(frame) >= replay.frames.size()) break;
      // A level's replay plays the run before the level undrawn, as fast as it can.
      const bool catchingUp = frame < static_cast<long>(replay.watchFrom);
      const long from = static_cast<long>(replay.watchFrom), total = static_cast<long>(replay.frames.size());
      const float progress = catchingUp ? static_cast<float>(frame) / static_cast<float>(std::max(from, 1L))
                                        : static_cast<float>(frame - from) / static_cast<float>(std::max(total - from, 1L));
      if (hooks.watch && !hooks.watch(show, catchingUp, progress)) break;
      if (catchingUp) show = false;
      if (hooks.frameTime && show) hooks.frameTime();  // the window's pace; the step is the recorded one
      const ReplayFrame& f = replay.frames[static_cast<std::size_t>(frame)];
      Input::NewFrame();
      Input::Restore(f.input);
      Screen::SetSize(f.screenWidth, f.screenHeight);
      if (f.background >= 0) app.SendToBackground(f.background == 1);
      dt = f.dt;
    } else {
      if (limits.Reached(frame, Time::time())) break;
      if (hooks.quit && hooks.quit()) break;
      Input::NewFrame();
      if (hooks.pollInput) hooks.pollInput();
      if (!o.inputScript.empty()) script.Feed(Time::unscaledTime());
      if (o.autopilot) pilot.Feed(app.world());
      probe.FeedInput();
      if (hooks.perFrame) hooks.perFrame(app);
      if (hooks.frameTime) dt = hooks.frameTime();
    }
    if (recorder.recording()) {
      recorded.dt = dt;
      recorded.screenWidth = static_cast<std::uint16_t>(Screen::width());
      recorded.screenHeight = static_cast<std::uint16_t>(Screen::height());
      Input::Capture(recorded.input);
      recorded.background = static_cast<std::int8_t>(app.TakeBackgroundChange());
      recorder.AddFrame(recorded);
    }
    limits.Count(dt);
    meter.StartFrame();
    app.Frame(dt);
    meter.StepDone(report, GameManager::instance && GameManager::instance->levelEnded);
    report.frames = frame + 1;

    const bool wasInLevel = probe.inLevel();
    probe.AfterFrame(app.world(), report);
    if (probe.inLevel() && !wasInLevel) levelStart = frame;
    if (probe.inLevel()) {
      for (std::uint64_t w : probe.StateWords()) hash.AddWord(w);
    }
    if (recorder.recording()) recorder.AfterFrame(hash.h, Time::time());
    if (replaying && ReplayFile::IsCheckpoint(static_cast<std::uint32_t>(frame + 1)))
      seen.push_back({static_cast<std::uint32_t>(frame + 1), Time::time(), hash.h});
    if (probe.levelEnded()) {
      ++levelsDone;
      if (recorder.recording()) levelReplayKept = KeepLevelReplay(o, recorder, levelStart, hash.h);
    }
    const bool wantMore = levelsDone < o.levels;
    const bool last = limits.IsLast(frame, pressFlowControls, probe.levelEnded(), wantMore);
    if (hooks.present && show) meter.Presented(hooks.present(frame, last, report), report);
    if (last) break;
    if (hooks.replayWanted && ShellState::current().replayRequested) break;
    if (pressFlowControls) probe.PressFlowControl(app.world(), wantMore);
  }
  if (StopRequest::requested())
    std::fprintf(stderr, "swarmfall: stopped by %s: the run ends as a quit (saved, its replay kept)\n",
                 StopRequest::signalNumber() == SIGINT ? "SIGINT" : "SIGTERM");
  probe.Finish(report);
  app.Quit();
  report.saveFileJson = SaveFileJson();
  report.saveErrors = SA::saveErrors;
  report.analyticsDropped = Analytics::droppedLines();
  report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  meter.Finish(report);
  report.peakRssMb = PeakRssMb();
  report.eventHash = hash.Hex();
  Log::SetSink({});
  const bool replayWanted = hooks.replayWanted && ShellState::current().replayRequested;
  ShellState::current().replayRequested = false;
  if (recorder.recording()) {
    recorder.Finish(hash.h, Time::time());
    WriteRecording(o, recorder);
    // REPLAY watches the level just finished, from its first frame.
    if (replayWanted && levelReplayKept) hooks.replayWanted(LastLevelReplayPath());
  }
  // A record set by a run with no recording keeps no replay (its level's
  // end kept the recorded ones).
  if (!Records::Current().pendingReplays.empty()) Records::KeepReplays({});
  code = EmitReport(o, hooks, report);
  if (replaying && !hooks.watch) {
    const int verdict = CompareWithRecording(replay, seen, hash.h, report.frames);
    if (verdict) return verdict;
  }
  return code;
}

int RunHeadless(const RunOptions& options) {
  FrameHooks none;
  return RunGame(options, none);
}

}  // namespace swarmfall
