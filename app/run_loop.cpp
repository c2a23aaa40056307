#include "app/run_loop.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "app/autopilot.h"
#include "app/frame_meter.h"
#include "app/game_app.h"
#include "app/game_probe.h"
#include "app/input_script.h"
#include "app/run_limits.h"
#include "app/run_report.h"
#include "monetisation/operator_config.h"
#include "session/save_data.h"
#include "session/save_file.h"
#include "shell/sa.h"

#include <nlohmann/json.hpp>
#include "platform/analytics/analytics.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/storage/storage.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"

using namespace platform;

namespace swarmfall {

namespace {

// FNV-1a over every log line and the level's state after each frame: the same
// seed and input give the same hash.
struct EventHash {
  std::uint64_t h = 1469598103934665603ULL;
  void AddWord(std::uint64_t w) {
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
    h ^= '\n';
    h *= 1099511628211ULL;
  }
  std::string Hex() const {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
  }
};

double PeakRssMb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_maxrss) / 1024.0;
}

// What the save file on disk holds now, read back through the game's own reader.
std::string SaveFileJson() {
  SaveData d;
  if (!SaveFile::Read(SA::Hide::savePath(), d)) return "";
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

GameApp::Options AppOptions(const RunOptions& o) {
  GameApp::Options ao;
  ao.seed = o.seed;
  ao.contentDir = o.contentDir;
  ao.dataDir = o.dataDir;
  ao.startLevel = o.level;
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

int RunGame(const RunOptions& o, FrameHooks& hooks) {
  EventHash hash;
  bool verbose = o.verbose;
  Log::SetSink([&hash, verbose](LogLevel level, std::string_view line) {
    hash.Add(line);
    if (verbose || level == LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
  if (int code = LoadOperatorConfig(o)) {
    Log::SetSink({});
    return code;
  }
  InputScript script;
  if (!o.inputScript.empty()) {
    std::string error;
    if (!script.LoadFile(o.inputScript, error)) {
      Log::SetSink({});
      std::fprintf(stderr, "swarmfall: %s\n", error.c_str());
      return 2;
    }
  }

  GameApp app(AppOptions(o));
  app.Boot();
  Autopilot pilot(o.player, o.pick, o.seed);
  RunReport report;
  report.seed = o.seed;
  GameProbe probe;
  FrameMeter meter;
  RunLimits limits(o);
  int levelsDone = 0;
  const auto wallStart = std::chrono::steady_clock::now();
  if (hooks.afterUi) app.SetAfterUi(hooks.afterUi);
  for (long frame = 0;; ++frame) {
    if (limits.Reached(frame, Time::time())) break;
    if (hooks.quit && hooks.quit()) break;
    Input::NewFrame();
    if (hooks.pollInput) hooks.pollInput();
    if (!o.inputScript.empty()) script.Feed(Time::unscaledTime());
    if (o.autopilot) pilot.Feed(app.world());
    probe.FeedInput();
    if (hooks.perFrame) hooks.perFrame(app);
    const float dt = hooks.frameTime ? hooks.frameTime() : o.frameTime;
    limits.Count(dt);
    meter.StartFrame();
    app.Frame(dt);
    meter.StepDone(report);
    report.frames = frame + 1;

    probe.AfterFrame(app.world(), report);
    if (probe.inLevel()) {
      for (std::uint64_t w : probe.StateWords()) hash.AddWord(w);
    }
    if (probe.levelEnded()) ++levelsDone;
    const bool wantMore = levelsDone < o.levels;
    const bool last = limits.IsLast(frame, hooks.pressFlowControls, probe.levelEnded(), wantMore);
    if (hooks.present) meter.Presented(hooks.present(frame, last, report), report);
    if (last) break;
    if (hooks.pressFlowControls) probe.PressFlowControl(app.world(), wantMore);
  }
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
  return EmitReport(o, hooks, report);
}

int RunHeadless(const RunOptions& options) {
  FrameHooks none;
  return RunGame(options, none);
}

}  // namespace swarmfall
