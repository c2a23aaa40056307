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

#include "app/input_script.h"
#include "shell/daily_run.h"
#include "platform/storage/storage.h"

using platform::Storage;

namespace swarmfall {

namespace {

// The text as a whole number in [lo, hi]: digits only (a leading '-' or '+',
// spaces, a fraction or an exponent are refused rather than guessed at).
std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t lo, std::uint64_t hi) {
  // The largest 64-bit value has twenty digits; leading zeros count toward this length too.
  if (text.empty() || text.size() > 20) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  std::uint64_t v = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
  // A 20-digit text can still be too large: for 18446744073709551616 from_chars reports out of
  // range, and it is refused instead of wrapping.
  if (err != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

// A finite decimal number in [lo, hi] ("nan", "inf" and hex are refused).
std::optional<double> Decimal(std::string_view text, double lo, double hi) {
  if (text.empty() || text.size() > 40) return std::nullopt;
  // Letting through no letter but e keeps strtod from seeing nan, inf or a 0x prefix, all of which
  // it would accept.
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return std::nullopt;
  // strtod needs a terminated string, which a string_view does not promise.
  std::string s(text);
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The end test refuses leftovers such as the -2 in 1-2, and the finite test catches 1e999, which
  // strtod turns into infinity.
  if (end != s.c_str() + s.size() || !std::isfinite(v) || v < lo || v > hi) return std::nullopt;
  return v;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// What an option's value is, and so how it is read and checked.
enum class Kind {
  Flag,        ///< no value
  Whole,       ///< a whole number in [lo, hi]
  Decimal,     ///< a finite decimal number in [lo, hi]
  InputFile,   ///< an input script, read and checked now
  DataFolder,  ///< a folder made now if missing, that must take a file
  OutFile,     ///< a file that must be writable now
  Folder,      ///< a folder that must exist
  Path,        ///< any non-empty path, read later by the run
  Word,        ///< one of a few words, read by the option's `read`
};

// The value as read, handed to the option's store.
struct Value {
  std::uint64_t whole = 0;
  double decimal = 0.0;
  std::string text;
};

// One row of the option table: its name, the word for its value in the usage
// text (none for a flag), the usage line, what its value is, the bounds of a
// number and the words a refusal uses for them, and where it goes.
struct Option {
  const char* name;
  const char* arg;
  const char* help;
  Kind kind;
  std::uint64_t lo = 0, hi = 0;  ///< of a number (a decimal's are whole too)
  const char* expected = nullptr;  ///< "a whole number from 0 to 999999"
  void (*store)(RunOptions&, const Value&) = nullptr;
  bool (*read)(std::string_view, RunOptions&) = nullptr;  ///< a word's meaning; false: not one of them
};

using O = RunOptions;
using V = Value;

const Option kOptions[] = {
    {"--headless", nullptr, "run without a window; prints the JSON report", Kind::Flag, 0, 0, nullptr,
     [](O& o, const V&) { o.headless = true; }},
    {"--autopilot", nullptr, "the autopilot plays", Kind::Flag, 0, 0, nullptr, [](O& o, const V&) { o.autopilot = true; }},
    {"--player", "P",
     "who the autopilot plays as: autopilot, casual (a person's late, wandering thumb) or still (never moves); "
     "implies --autopilot",
     Kind::Word, 0, 0, "autopilot, casual or still", [](O& o, const V&) { o.autopilot = true; },
     [](std::string_view w, O& o) { return ParsePilotPlayer(w, o.player); }},
    {"--pick", "P", "how the autopilot picks level-up cards: weapons (default), first, random or modules; implies --autopilot",
     Kind::Word, 0, 0, "weapons, first, random or modules", [](O& o, const V&) { o.autopilot = true; },
     [](std::string_view w, O& o) { return ParsePilotPick(w, o.pick); }},
    {"--input-script", "FILE", "file of timed joystick vectors, taps and keys (with --replay in a window: the viewer's)", Kind::InputFile, 0, 0, nullptr,
     [](O& o, const V& v) { o.inputScript = v.text; }},
    {"--seed", "N", "random seed, 0 to 18446744073709551615 (default 1)", Kind::Whole, 0,
     std::numeric_limits<std::uint64_t>::max(), "a whole number from 0 to 18446744073709551615",
     [](O& o, const V& v) { o.seed = v.whole; }},
    {"--level", "L", "start at save level L (0 = the first level)", Kind::Whole, 0, CommandLine::kMaxLevel,
     "a whole number from 0 to 999999", [](O& o, const V& v) { o.level = static_cast<int>(v.whole); }},
    {"--levels", "K", "play K levels in a row (default 1)", Kind::Whole, 1, CommandLine::kMaxLevels,
     "a whole number from 1 to 10000", [](O& o, const V& v) { o.levels = static_cast<int>(v.whole); }},
    {"--max-seconds", "S",
     "stop once the game's clock has run S seconds: every frame since the start, menu and panels included",
     Kind::Decimal, 0,
     static_cast<std::uint64_t>(CommandLine::kMaxSeconds), "a number of seconds from 0 to 1000000", [](O& o, const V& v) { o.maxSeconds = v.decimal; }},
    {"--data-dir", "DIR", "where the save and settings go (headless or screenshot without it: a fresh temporary folder)",
     Kind::DataFolder, 0, 0, nullptr, [](O& o, const V& v) { o.dataDir = v.text; }},
    {"--report", "FILE", "where the report goes (default: standard output)", Kind::OutFile, 0, 0, nullptr,
     [](O& o, const V& v) { o.reportFile = v.text; }},
    {"--screenshot", "FILE", "write a PNG after --frames frames", Kind::OutFile, 0, 0, nullptr,
     [](O& o, const V& v) { o.screenshot = v.text; }},
    {"--frames", "N", "frames to run before the screenshot (default 120)", Kind::Whole, 1, CommandLine::kMaxFrames,
     "a whole number from 1 to 100000000", [](O& o, const V& v) { o.frames = static_cast<long>(v.whole); }},
    {"--draw-last", "N", "with --screenshot: draw only the last N frames, stepping the earlier ones undrawn (fast)",
     Kind::Whole, 1, CommandLine::kMaxFrames, "a whole number from 1 to 100000000",
     [](O& o, const V& v) { o.drawLast = static_cast<long>(v.whole); }},
    {"--size", "H", "window height in pixels, 320 to 4000 (width follows 9:16; default 720)", Kind::Whole,
     CommandLine::kMinSize, CommandLine::kMaxSize, "a window height in pixels from 320 to 4000",
     [](O& o, const V& v) { o.height = static_cast<int>(v.whole); }},
    {"--content", "DIR", "the content folder (default: the game's own)", Kind::Folder, 0, 0, nullptr,
     [](O& o, const V& v) { o.contentDir = v.text; }},
    {"--operator-config", "FILE",
     "the operator's ad and social SDK identifiers (default: config/operator.json beside the content)", Kind::Path, 0, 0,
     nullptr, [](O& o, const V& v) {
       o.operatorConfig = v.text;
       o.operatorConfigGiven = true;
     }},
    {"--verbose", nullptr, "print the game's log lines (headless)", Kind::Flag, 0, 0, nullptr,
     [](O& o, const V&) { o.verbose = true; }},
    {"--record", "FILE", "write the whole run's replay (from its start, every level) to FILE when it ends or is quit", Kind::OutFile, 0, 0, nullptr,
     [](O& o, const V& v) { o.record = v.text; }},
    {"--replay", "FILE",
     "watch a replay in a window (Space pauses, 1/2/4 set the speed, Escape leaves); with --headless verify it: "
     "exit 0 same final hash, 3 differs, 2 not a usable replay",
     Kind::Path, 0, 0, nullptr, [](O& o, const V& v) { o.replay = v.text; }},
    {"--daily", "YYYY-MM-DD", "play that day's daily run (UTC): its seed and layout come from the date, with a fresh build",
     Kind::Word, 0, 0, "a calendar date YYYY-MM-DD from 2000-01-01 on", [](O&, const V&) {},
     [](std::string_view w, O& o) { return DailyRun::IsDate(w) && (o.daily = std::string(w), true); }},
};

// Options that need another one, or exclude it, and the line that says so.
struct Rule {
  const char* option;
  const char* other;
  bool needs;  ///< true: `option` needs `other`; false: they exclude each other
  const char* says;
};
const Rule kRules[] = {
    {"--autopilot", "--input-script", false, "--autopilot and --input-script both steer the player: choose one"},
    {"--player", "--input-script", false, "--player and --input-script both steer the player: choose one"},
    {"--pick", "--input-script", false, "--pick and --input-script both steer the player: choose one"},
    {"--frames", "--screenshot", true, "--frames counts the frames before a screenshot: it needs --screenshot FILE"},
    {"--draw-last", "--screenshot", true,
     "--draw-last counts the drawn frames of a screenshot: it needs --screenshot FILE"},
    {"--replay", "--autopilot", false, "--replay plays its recorded run: it takes no --autopilot"},
    {"--replay", "--player", false, "--replay plays its recorded run: it takes no --player"},
    {"--replay", "--pick", false, "--replay plays its recorded run: it takes no --pick"},
    {"--replay", "--seed", false, "--replay plays its recorded run (its own seed): it takes no --seed"},
    {"--replay", "--level", false, "--replay plays its recorded run (its own level): it takes no --level"},
    {"--replay", "--levels", false, "--replay plays its recorded run: it takes no --levels"},
    {"--daily", "--seed", false, "--daily plays the day's own seed: it takes no --seed"},
    {"--daily", "--level", false, "--daily plays the day's own layout: it takes no --level"},
    {"--daily", "--levels", false, "--daily plays one run: it takes no --levels"},
    {"--daily", "--replay", false, "--replay plays its recorded run (a daily one too): it takes no --daily"},
};

const Option* Find(std::string_view name) {
  for (const Option& opt : kOptions)
    if (name == opt.name) return &opt;
  return nullptr;
}

std::string Usage() {
  std::string text =
      "Swarmfall: steer through the horde, survive until the finish time.\n"
      "usage: swarmfall [OPTIONS]       (a window by default)\n"
      "options:\n";
  for (const Option& opt : kOptions) {
    std::string left = std::string("  ") + opt.name + (opt.arg ? std::string(" ") + opt.arg : "");
    left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
    text += left + opt.help + "\n";
  }
  text += std::string("  --help") + std::string(18, ' ') + "this text\n";
  return text;
}

// Reads one option's value into `o`; false with `why` set when it is refused.
bool Take(const Option& opt, const std::string& text, RunOptions& o, std::string& why) {
  const std::string name = opt.name;
  Value v;
  v.text = text;
  switch (opt.kind) {
    case Kind::Flag: break;
    case Kind::Whole: {
      auto n = WholeNumber(text, opt.lo, opt.hi);
      if (!n) return why = name + ": expected " + opt.expected + ", got " + Quoted(text), false;
      v.whole = *n;
      break;
    }
    case Kind::Decimal: {
      auto d = Decimal(text, static_cast<double>(opt.lo), static_cast<double>(opt.hi));
      if (!d) return why = name + ": expected " + opt.expected + ", got " + Quoted(text), false;
      v.decimal = *d;
      break;
    }
    case Kind::Word:
      if (!opt.read(text, o)) return why = name + ": expected " + opt.expected + ", got " + Quoted(text), false;
      break;
    default:
      if (text.empty()) return why = name + ": expected a path, got an empty one", false;
      break;
  }
  switch (opt.kind) {
    case Kind::InputFile: {
      InputScript script;
      std::string error;
      if (!script.LoadFile(text, error)) return why = name + ": " + error, false;
      break;
    }
    case Kind::DataFolder:
      if (!Storage::IsDirectory(text) && !Storage::EnsureDirectory(text))
        return why = name + ": cannot create the folder " + Quoted(text), false;
      if (!Storage::CanWriteFile(text + "/save.data")) return why = name + ": cannot write into the folder " + Quoted(text), false;
      break;
    case Kind::OutFile:
      if (!Storage::CanWriteFile(text)) return why = name + ": cannot write the file " + Quoted(text), false;
      break;
    case Kind::Folder:
      if (!Storage::IsDirectory(text)) return why = name + ": no folder " + Quoted(text), false;
      break;
    default: break;
  }
  opt.store(o, v);
  return true;
}

}  // namespace

std::string CommandLine::DefaultContentDir() {
  std::string exe = Storage::ExecutableDirectory();
  if (!exe.empty()) {
    for (const char* rel : {"/content", "/../../content", "/../content", "/../share/swarmfall/content"}) {
      std::string dir = exe + rel;
      if (Storage::IsDirectory(dir + "/levels")) return dir;
    }
  }
#ifdef SWARMFALL_SOURCE_CONTENT
  // A build outside the checkout: the content of the sources it was built from.
  if (Storage::IsDirectory(SWARMFALL_SOURCE_CONTENT "/levels")) return SWARMFALL_SOURCE_CONTENT;
#endif
  return "content";
}

CommandLine::Outcome CommandLine::Parse(int argc, const char* const* argv, RunOptions& o, std::string& message) {
  auto refuse = [&message](std::string line) {
    message = std::move(line);
    return Outcome::Refused;
  };
  // The options in the order given, each with its value; checked in that
  // order, after the whole line is known to be well formed.
  std::vector<std::pair<const Option*, std::string>> given;
  auto seen = [&given](std::string_view name) {
    for (const auto& g : given)
      if (name == g.first->name) return true;
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      message = Usage();
      return Outcome::Help;
    }
    if (arg.size() < 3 || arg.substr(0, 2) != "--")
      return refuse("unexpected " + Quoted(arg) + " (options start with --; swarmfall --help lists them)");
    const std::size_t eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    const Option* opt = Find(name);
    if (!opt) return refuse("unknown option " + Quoted(name) + " (swarmfall --help lists them)");
    if (seen(name)) return refuse(std::string(name) + " is given twice");
    std::string value;
    if (!opt->arg) {
      if (eq != std::string_view::npos) return refuse(std::string(name) + " takes no value");
    } else if (eq != std::string_view::npos) {
      value = std::string(arg.substr(eq + 1));
    } else if (i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--") {
      value = argv[++i];
    } else {
      return refuse(std::string(name) + ": expected " + opt->arg + " after it");
    }
    given.emplace_back(opt, std::move(value));
  }
  for (const Rule& r : kRules)
    if (seen(r.option) && seen(r.other) != r.needs) return refuse(r.says);
  // A replay watched in a window may take a script as the viewer's hand (the
  // bar and its keys); one verified headless has no viewer.
  if (seen("--replay") && seen("--input-script") && seen("--headless"))
    return refuse("--replay --headless plays its recorded run: it takes no --input-script (a window's viewer may)");
  for (const auto& [opt, value] : given) {
    std::string why;
    if (!Take(*opt, value, o, why)) return refuse(why);
  }

  if (!o.screenshot.empty() && o.frames <= 0) o.frames = 120;
  if (o.contentDir.empty()) o.contentDir = DefaultContentDir();
  // Read and checked when the run starts, so its one error line names the field.
  if (!o.operatorConfigGiven) o.operatorConfig = o.contentDir + "/../config/operator.json";
  o.width = o.height * 9 / 16;
  return Outcome::Run;
}

}  // namespace swarmfall
