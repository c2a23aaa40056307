#pragma once
// What the whole-run benchmarks share: the run's options as the command line
// would make them, and the run report's figures as benchmark counters.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/run_options.h"

namespace swarmfall::bench {

inline RunOptions Options(int level) {
  RunOptions o;
  o.autopilot = true;
  o.seed = 1;
  o.level = level;
  o.maxSeconds = 1000.0;
  o.contentDir = SWARMFALL_CONTENT_DIR;
  o.operatorConfig = std::string(SWARMFALL_CONTENT_DIR) + "/../config/operator.json";
  o.reportFile = "/tmp/swarmfall-bench-report.json";
  return o;
}

inline nlohmann::json ReadReport(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, false);
}

inline void Report(benchmark::State& state, const nlohmann::json& r) {
  if (!r.is_object()) {
    state.SkipWithError("no report");
    return;
  }
  state.SetLabel("eventHash " + r.value("eventHash", std::string("?")));
  state.counters["frames"] = r.value("frames", 0.0);
  state.counters["framesAllocating"] = r["allocationsPerFrame"].value("framesAllocating", 0.0);
  state.counters["wallSeconds"] = r.value("wallSeconds", 0.0);
  if (r.contains("levels") && r["levels"].is_array() && !r["levels"].empty())
    state.counters["gameTime"] = r["levels"].back().value("gameTime", 0.0);
  if (r.contains("render")) {
    state.counters["workMedianMs"] = r["render"].value("frameWorkMedianMs", 0.0);
    state.counters["workP99Ms"] = r["render"].value("frameWorkP99Ms", 0.0);
    state.counters["renderMedianMs"] = r["render"].value("medianMs", 0.0);
  }
}

// Whether the run's last level was still being played when the run stopped.
inline bool StillPlaying(const nlohmann::json& r) {
  return r.contains("levels") && r["levels"].is_array() && !r["levels"].empty() &&
         r["levels"].back().value("outcome", std::string()) == "unfinished";
}

}  // namespace swarmfall::bench
