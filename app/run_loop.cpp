#include "app/run_loop.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "app/allocation_counter.h"
#include "app/autopilot.h"
#include "app/game_app.h"
#include "app/game_probe.h"
#include "app/input_script.h"
#include "app/run_report.h"
#include "monetisation/operator_config.h"
#include "session/save_data.h"
#include "session/save_file.h"
#include "shell/sa.h"

#include <nlohmann/json.hpp>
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

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::size_t k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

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

}  // namespace

int RunGame(const RunOptions& o, FrameHooks& hooks) {
  EventHash hash;
  bool verbose = o.verbose;
  Log::SetSink([&hash, verbose](LogLevel level, std::string_view line) {
    hash.Add(line);
    if (verbose || level == LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });

  // The operator's identifiers are checked before anything runs; an error
  // names the field, never its value.
  std::string configError;
  OperatorConfig::current() = OperatorConfig{};
  if (!o.operatorConfigGiven && !Storage::Exists(o.operatorConfig)) {
    // An installation without an ad account plays without adverts.
    Log::Warning("swarmfall: no operator configuration (" + o.operatorConfig + "): adverts are off");
  } else if (!OperatorConfig::Load(o.operatorConfig, OperatorConfig::current(), configError)) {
    Log::SetSink({});
    std::fprintf(stderr, "swarmfall: %s\n", configError.c_str());
    return 2;
  }

  InputScript script;
  if (!o.inputScript.empty()) {
    std::string error;
    if (!script.LoadFile(o.inputScript, error)) {
      std::fprintf(stderr, "swarmfall: %s\n", error.c_str());
      return 2;
    }
  }

  GameApp::Options ao;
  ao.seed = o.seed;
  ao.contentDir = o.contentDir;
  ao.dataDir = o.dataDir;
  ao.startLevel = o.level;
  // Headless and piloted runs have no hand to close an advert.
  ao.advertsCloseByThemselves = o.headless || o.autopilot || !o.inputScript.empty() || !o.screenshot.empty();
  GameApp app(ao);
  app.Boot();
  Autopilot pilot(o.player, o.pick, o.seed);

  RunReport report;
  report.seed = o.seed;
  GameProbe probe;
  std::vector<double> frameMs;
  frameMs.reserve(1 << 16);
  std::vector<std::uint64_t> allocs;
  allocs.reserve(1 << 16);
  int levelsDone = 0;
  long framesSinceLoad = 0;
  int lastLoads = SceneManager::loadCount();
  const double maxGameSeconds = o.maxSeconds > 0 ? o.maxSeconds : 4.0 * 3600.0;
  const long maxFrames = !o.screenshot.empty() && o.frames > 0 ? o.frames : -1;
  // With nobody at the controls (headless, no autopilot, no script) a panel
  // that pauses the run, the first level-up's, is never answered and the game
  // clock stands for good: then every frame's time counts towards the limit,
  // paused or not. A played run counts game time only.
  const bool nobodyPlays = o.headless && !o.autopilot && o.inputScript.empty();
  double runSeconds = 0.0;  ///< every frame's time, paused frames and adverts included
  auto wallStart = std::chrono::steady_clock::now();

  if (hooks.afterUi) app.SetAfterUi(hooks.afterUi);
  std::vector<double> renderMs, workMs;
  long steadyShown = 0;
  std::chrono::steady_clock::time_point firstShown{}, lastShown{};
  for (long frame = 0;; ++frame) {
    if (Time::time() >= maxGameSeconds || (maxFrames >= 0 && frame >= maxFrames)) break;
    if (nobodyPlays && runSeconds >= maxGameSeconds) break;
    if (hooks.quit && hooks.quit()) break;
    Input::NewFrame();
    if (hooks.pollInput) hooks.pollInput();
    if (!o.inputScript.empty()) script.Feed(Time::unscaledTime());
    if (o.autopilot) pilot.Feed(app.world());
    probe.FeedInput();
    if (hooks.perFrame) hooks.perFrame(app);
    float dt = hooks.frameTime ? hooks.frameTime() : o.frameTime;
    runSeconds += dt;
    std::uint64_t a0 = AllocationCounter::count();
    auto t0 = std::chrono::steady_clock::now();
    app.Frame(dt);
    auto t1 = std::chrono::steady_clock::now();
    std::uint64_t used = AllocationCounter::count() - a0;
    report.frames = frame + 1;

    if (SceneManager::loadCount() != lastLoads) {
      lastLoads = SceneManager::loadCount();
      framesSinceLoad = 0;
      report.allocSceneLoadMax = std::max(report.allocSceneLoadMax, used);
    } else if (++framesSinceLoad > 120) {
      // Steady state: past the scene's build-up frames.
      frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      allocs.push_back(used);
      report.allocMax = std::max(report.allocMax, used);
      if (used > 0) ++report.framesAllocating;
    }

    probe.AfterFrame(app.world(), report);
    if (probe.inLevel()) {
      for (std::uint64_t w : probe.StateWords()) hash.AddWord(w);
    }
    if (probe.levelEnded()) ++levelsDone;
    bool wantMore = levelsDone < o.levels;
    // A person at the window plays on for as long as they like.
    bool last = maxFrames >= 0 ? frame + 1 >= maxFrames : (hooks.pressFlowControls && probe.levelEnded() && !wantMore);
    if (hooks.present) {
      float ms = hooks.present(frame, last, report);
      auto t2 = std::chrono::steady_clock::now();
      if (ms >= 0.0f && framesSinceLoad > 120) {
        renderMs.push_back(ms);
        const double work = std::chrono::duration<double, std::milli>(t2 - t0).count();
        workMs.push_back(work);
        if (work > 1000.0 / 60.0) ++report.framesOverBudget;
        if (steadyShown++ == 0) firstShown = t2;
        lastShown = t2;
      }
    }
    if (last) break;
    if (hooks.pressFlowControls) probe.PressFlowControl(app.world(), wantMore);
  }
  probe.Finish(report);
  app.Quit();
  report.saveFileJson = SaveFileJson();
  report.saveErrors = SA::saveErrors;

  report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  report.frameMedianMs = Percentile(frameMs, 0.5);
  report.frameP99Ms = Percentile(frameMs, 0.99);
  report.frameMaxMs = frameMs.empty() ? 0.0 : *std::max_element(frameMs.begin(), frameMs.end());
  if (!allocs.empty()) {
    std::vector<double> a(allocs.begin(), allocs.end());
    report.allocSteady = static_cast<std::uint64_t>(Percentile(a, 0.5));
    double sum = 0;
    for (double v : a) sum += v;
    report.allocMean = sum / static_cast<double>(a.size());
  }
  if (!renderMs.empty()) {
    report.renderMedianMs = Percentile(renderMs, 0.5);
    report.renderP99Ms = Percentile(renderMs, 0.99);
    report.frameWorkMedianMs = Percentile(workMs, 0.5);
    report.frameWorkP99Ms = Percentile(workMs, 0.99);
    const double shownSeconds = std::chrono::duration<double>(lastShown - firstShown).count();
    if (steadyShown > 1 && shownSeconds > 0) report.framesPerSecond = static_cast<double>(steadyShown - 1) / shownSeconds;
  }
  report.peakRssMb = PeakRssMb();
  report.eventHash = hash.Hex();
  Log::SetSink({});

  std::string json = report.ToJson();
  if (o.reportFile.empty()) {
    if (!hooks.printReport) return 0;
    std::printf("%s\n", json.c_str());
  } else {
    std::ofstream f(o.reportFile);
    f << json << "\n";
    if (!f) {
      std::fprintf(stderr, "swarmfall: cannot write %s\n", o.reportFile.c_str());
      return 1;
    }
  }
  return 0;
}

int RunHeadless(const RunOptions& options) {
  FrameHooks none;
  return RunGame(options, none);
}

}  // namespace swarmfall
