#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/input_script.h"
#include "platform/storage/storage.h"

using platform::Storage;

namespace swarmfall {

namespace {

// The text as a whole number in [lo, hi]: digits only (a leading '-' or '+',
// spaces, a fraction or an exponent are refused rather than guessed at).
std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t lo, std::uint64_t hi) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  std::uint64_t v = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (err != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

// A finite decimal number in [lo, hi] ("nan", "inf" and hex are refused).
std::optional<double> Decimal(std::string_view text, double lo, double hi) {
  if (text.empty() || text.size() > 40) return std::nullopt;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return std::nullopt;
  std::string s(text);
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v) || v < lo || v > hi) return std::nullopt;
  return v;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Each option's raw text, read before anything is converted.
struct Raw {
  std::string seed, level, levels, maxSeconds, frames, drawLast, size, player, pick;
  std::string inputScript, dataDir, report, screenshot, content, operatorConfig;
};

}  // namespace

std::string CommandLine::DefaultContentDir() {
  std::string exe = Storage::ExecutableDirectory();
  if (!exe.empty()) {
    for (const char* rel : {"/content", "/../../content", "/../content", "/../share/swarmfall/content"}) {
      std::string dir = exe + rel;
      if (Storage::IsDirectory(dir + "/levels")) return dir;
    }
  }
  return "content";
}

CommandLine::Outcome CommandLine::Parse(int argc, const char* const* argv, RunOptions& o, std::string& message) {
  CLI::App cli{"Swarmfall - steer through the horde, survive until the finish time."};
  Raw raw;
  cli.add_flag("--headless", o.headless, "run without a window; prints the JSON report");
  cli.add_flag("--autopilot", o.autopilot, "the autopilot plays");
  cli.add_option("--player", raw.player, "who the autopilot plays as: autopilot, casual (a person's late, wandering thumb) or still (never moves); implies --autopilot")->type_name("P");
  cli.add_option("--pick", raw.pick, "how the autopilot picks level-up cards: weapons (default), first, random or modules; implies --autopilot")->type_name("P");
  cli.add_option("--input-script", raw.inputScript, "file of timed joystick vectors and taps")->type_name("FILE");
  cli.add_option("--seed", raw.seed, "random seed, 0 .. 18446744073709551615 (default 1)")->type_name("N");
  cli.add_option("--level", raw.level, "start at save level L (0 = the first level)")->type_name("L");
  cli.add_option("--levels", raw.levels, "play K levels in a row (default 1)")->type_name("K");
  cli.add_option("--max-seconds", raw.maxSeconds, "stop after S seconds of game time (of every frame, paused ones too, when nobody plays)")->type_name("S");
  cli.add_option("--data-dir", raw.dataDir,
                 "where the save and settings go (headless or screenshot without it: a fresh temporary folder)")->type_name("DIR");
  cli.add_option("--report", raw.report, "where the report goes (default: standard output)")->type_name("FILE");
  cli.add_option("--screenshot", raw.screenshot, "write a PNG after --frames frames")->type_name("FILE");
  cli.add_option("--frames", raw.frames, "frames to run before the screenshot (default 120)")->type_name("N");
  cli.add_option("--draw-last", raw.drawLast,
                 "with --screenshot: draw only the last N frames, stepping the earlier ones as headless (fast)")
      ->type_name("N");
  cli.add_option("--content", raw.content, "content folder (default: the checkout's)")->type_name("DIR");
  cli.add_option("--operator-config", raw.operatorConfig,
                 "the operator's ad and social SDK identifiers (default: config/operator.json beside the content)")
      ->type_name("FILE");
  cli.add_option("--size", raw.size, "window height in pixels, 320 .. 4000 (width follows 9:16; default 720)")->type_name("H");
  cli.add_flag("--verbose", o.verbose, "print the game's log lines in headless runs");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    message = cli.help();
    return Outcome::Help;
  } catch (const CLI::ParseError& e) {
    message = e.what();
    return Outcome::Refused;
  }

  auto refuse = [&message](std::string line) {
    message = std::move(line);
    return Outcome::Refused;
  };

  // Numbers.
  if (cli.count("--seed")) {
    auto v = WholeNumber(raw.seed, 0, std::numeric_limits<std::uint64_t>::max());
    if (!v) return refuse("--seed: expected a whole number from 0 to 18446744073709551615, got " + Quoted(raw.seed));
    o.seed = *v;
  }
  if (cli.count("--level")) {
    auto v = WholeNumber(raw.level, 0, kMaxLevel);
    if (!v) return refuse("--level: expected a whole number from 0 to " + std::to_string(kMaxLevel) + ", got " + Quoted(raw.level));
    o.level = static_cast<int>(*v);
  }
  if (cli.count("--levels")) {
    auto v = WholeNumber(raw.levels, 1, kMaxLevels);
    if (!v) return refuse("--levels: expected a whole number from 1 to " + std::to_string(kMaxLevels) + ", got " + Quoted(raw.levels));
    o.levels = static_cast<int>(*v);
  }
  if (cli.count("--max-seconds")) {
    auto v = Decimal(raw.maxSeconds, 0.0, kMaxSeconds);
    if (!v) return refuse("--max-seconds: expected a number of seconds from 0 to 1000000, got " + Quoted(raw.maxSeconds));
    o.maxSeconds = *v;
  }
  if (cli.count("--frames")) {
    auto v = WholeNumber(raw.frames, 1, kMaxFrames);
    if (!v) return refuse("--frames: expected a whole number from 1 to " + std::to_string(kMaxFrames) + ", got " + Quoted(raw.frames));
    o.frames = static_cast<long>(*v);
  }
  if (cli.count("--draw-last")) {
    auto v = WholeNumber(raw.drawLast, 1, kMaxFrames);
    if (!v) return refuse("--draw-last: expected a whole number from 1 to " + std::to_string(kMaxFrames) + ", got " + Quoted(raw.drawLast));
    o.drawLast = static_cast<long>(*v);
  }
  if (cli.count("--size")) {
    auto v = WholeNumber(raw.size, kMinSize, kMaxSize);
    if (!v) return refuse("--size: expected a window height in pixels from 320 to 4000, got " + Quoted(raw.size));
    o.height = static_cast<int>(*v);
  }

  // Who plays and how it picks: either one means the autopilot plays.
  if (cli.count("--player")) {
    if (!ParsePilotPlayer(raw.player, o.player))
      return refuse("--player: expected autopilot, casual or still, got " + Quoted(raw.player));
    o.autopilot = true;
  }
  if (cli.count("--pick")) {
    if (!ParsePilotPick(raw.pick, o.pick))
      return refuse("--pick: expected weapons, first, random or modules, got " + Quoted(raw.pick));
    o.autopilot = true;
  }

  // Options that only make sense together, or not together.
  if (o.autopilot && cli.count("--input-script"))
    return refuse(std::string(cli.count("--autopilot") ? "--autopilot" : cli.count("--player") ? "--player" : "--pick") +
                  " and --input-script both steer the player: choose one");
  if (cli.count("--frames") && !cli.count("--screenshot"))
    return refuse("--frames counts the frames before a screenshot: it needs --screenshot FILE");
  if (cli.count("--draw-last") && !cli.count("--screenshot"))
    return refuse("--draw-last counts the drawn frames of a screenshot: it needs --screenshot FILE");

  // Files and folders, checked now rather than after the whole run.
  const std::pair<const char*, const std::string*> paths[] = {{"--input-script", &raw.inputScript},
                                                              {"--data-dir", &raw.dataDir},
                                                              {"--report", &raw.report},
                                                              {"--screenshot", &raw.screenshot},
                                                              {"--content", &raw.content},
                                                              {"--operator-config", &raw.operatorConfig}};
  for (const auto& [name, value] : paths)
    if (cli.count(name) && value->empty()) return refuse(std::string(name) + ": expected a path, got an empty one");
  if (cli.count("--input-script")) {
    InputScript script;
    std::string error;
    if (!script.LoadFile(raw.inputScript, error)) return refuse("--input-script: " + error);
    o.inputScript = raw.inputScript;
  }
  if (cli.count("--data-dir")) {
    if (!Storage::IsDirectory(raw.dataDir) && !Storage::EnsureDirectory(raw.dataDir))
      return refuse("--data-dir: cannot create the folder " + Quoted(raw.dataDir));
    if (!Storage::CanWriteFile(raw.dataDir + "/save.data"))
      return refuse("--data-dir: cannot write into the folder " + Quoted(raw.dataDir));
    o.dataDir = raw.dataDir;
  }
  if (cli.count("--report")) {
    if (!Storage::CanWriteFile(raw.report)) return refuse("--report: cannot write the file " + Quoted(raw.report));
    o.reportFile = raw.report;
  }
  if (cli.count("--screenshot")) {
    if (!Storage::CanWriteFile(raw.screenshot))
      return refuse("--screenshot: cannot write the file " + Quoted(raw.screenshot));
    o.screenshot = raw.screenshot;
    if (o.frames <= 0) o.frames = 120;
  }
  if (cli.count("--content")) {
    if (!Storage::IsDirectory(raw.content)) return refuse("--content: no folder " + Quoted(raw.content));
    o.contentDir = raw.content;
  } else {
    o.contentDir = DefaultContentDir();
  }
  // Read and checked when the run starts, so its one error line names the field.
  o.operatorConfigGiven = cli.count("--operator-config") > 0;
  o.operatorConfig = o.operatorConfigGiven ? raw.operatorConfig : o.contentDir + "/../config/operator.json";
  o.width = o.height * 9 / 16;
  return Outcome::Run;
}

}  // namespace swarmfall
