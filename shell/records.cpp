/*
 * Keeps the bests and totals of finished runs and turns them into JSON and back. Submit counts one
 * run, overwrites the bests it beat and queues each in pendingReplays; KeepReplays later empties
 * that queue, writes or removes the recordings and sets the replay flags. Load, Save and
 * KeepReplays work on the one instance held in ShellState. SA's RecordRun submits and saves when a
 * run ends, so KeepReplays saves again once the flags are known.
 */
#include "shell/records.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/storage/storage.h"
#include "shell/daily_run.h"
#include "shell/sa.h"
#include "shell/shell_state.h"

using namespace platform;

namespace swarmfall {

namespace {

// Both tables are indexed by Kind, so their order must follow the enum. The keys also go into the
// file: after renaming one, FromJson ignores replays listed under the old name.
constexpr const char* kKindKeys[Records::kKinds] = {"bestTime", "fastestWin", "mostKills", "highestLevel"};
constexpr const char* kKindFiles[Records::kKinds] = {"best-time", "fastest-win", "most-kills", "highest-level"};
constexpr int kMaxLevelNumber = 1000000;
constexpr double kMaxSeconds = 1.0e8;

// A finite number in [0, kMaxSeconds], or `fallback`.
float Seconds(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  // Missing, non-numeric, negative, non-finite or too large values all read as 0, which for
  // fastestWin means no win yet.
  if (it == j.end() || !it->is_number()) return 0.0f;
  const double v = it->get<double>();
  return std::isfinite(v) && v >= 0.0 && v <= kMaxSeconds ? static_cast<float>(v) : 0.0f;
}

long long Count(const nlohmann::json& j, const char* key, long long max) {
  auto it = j.find(key);
  // Only whole numbers pass: 12.0 or "12" in the file reads as 0, the same as a missing key.
  if (it == j.end() || !it->is_number_integer()) return 0;
  const long long v = it->get<long long>();
  return v >= 0 && v <= max ? v : 0;
}

bool Flag(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}

// A daily best is a win first, then the longer time, then more kills.
bool Better(const Records::Daily& a, const Records::Daily& b) {
  // Strict at each step, so an equal run does not replace the standing best. A win at 300 s beats
  // a loss at 600 s, because time is compared only when both runs won or both lost.
  if (a.won != b.won) return a.won;
  if (a.time != b.time) return a.time > b.time;
  return a.kills > b.kills;
}

}  // namespace

const char* Records::KindKey(Kind kind) { return kKindKeys[kind]; }

std::string Records::ReplayName(int level, Kind kind) {
  return "level-" + std::to_string(level) + "-" + kKindFiles[kind] + ".replay";
}

std::string Records::DailyReplayName(const std::string& date) { return "daily-" + date + ".replay"; }

Records::Fell Records::Submit(const Run& run) {
  Fell fell;
  // Totals grow before the daily check, so a daily run that beats nothing still counts here.
  totals.runs += 1;
  totals.kills += run.kills;
  totals.bosses += run.bosses;
  totals.evolutions += run.evolutions;
  totals.playSeconds += run.playTime;
  if (!run.daily.empty()) {
    const Daily now{run.win, run.gameTime, run.kills, run.playerLevel, false};
    auto it = daily.find(run.daily);
    if (it != daily.end() && !Better(now, it->second)) return fell;
    // The day's first entry beats nothing that stood, so it is stored without being reported as
    // broken.
    fell.daily = it != daily.end();
    daily[run.daily] = now;
    pendingReplays.push_back({0, BestTime, run.daily});
    while (daily.size() > static_cast<std::size_t>(kMaxDailies)) daily.erase(daily.begin());
    return fell;
  }
  // Must be asked before the next line, since operator[] creates the level's entry.
  const bool first = levels.find(run.level) == levels.end();
  Level& r = levels[run.level];
  // The comparisons passed in are strict, so a tie leaves the record and its replay alone. A
  // level's first run sets no bit; nor does a first win on a later run, as fastestWin is still 0.
  // Example: 250 kills against a standing 200 sets 1 << 2 = 4 in fell.kinds.
  auto set = [&](Kind kind, bool beats, auto& field, auto value) {
    if (!beats) return;
    if (!first && (kind != FastestWin || field > 0)) fell.kinds |= 1u << kind;
    field = value;
    // The kept recording belongs to the old record; a Save before KeepReplays must not claim it
    // for the new one.
    r.replay[kind] = false;
    pendingReplays.push_back({run.level, kind, {}});
  };
  set(BestTime, run.gameTime > r.bestTime, r.bestTime, run.gameTime);
  // A continued run's clock started before this process: it cannot say how fast the level went.
  if (run.win && !run.resumed && run.playTime > 0.0f)
    set(FastestWin, r.fastestWin <= 0.0f || run.playTime < r.fastestWin, r.fastestWin, run.playTime);
  set(MostKills, run.kills > r.mostKills, r.mostKills, run.kills);
  set(HighestLevel, run.playerLevel > r.highestLevel, r.highestLevel, run.playerLevel);
  return fell;
}

std::string Records::ToJson() const {
  // The ordered type writes keys in the order added here. pendingReplays is left out, so a record
  // whose replay was still waiting at exit comes back with its flag false.
  nlohmann::ordered_json j;
  j["version"] = kFormatVersion;
  j["totals"] = {{"runs", totals.runs},
                 {"kills", totals.kills},
                 {"bosses", totals.bosses},
                 {"evolutions", totals.evolutions},
                 {"playSeconds", totals.playSeconds}};
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& [number, r] : levels) {
    nlohmann::ordered_json kept = nlohmann::ordered_json::array();
    for (int k = 0; k < kKinds; ++k)
      if (r.replay[static_cast<std::size_t>(k)]) kept.push_back(kKindKeys[k]);
    list.push_back({{"level", number},
                    {"bestTime", r.bestTime},
                    {"fastestWin", r.fastestWin},
                    {"mostKills", r.mostKills},
                    {"highestLevel", r.highestLevel},
                    {"replays", kept}});
  }
  j["levels"] = list;
  nlohmann::ordered_json days = nlohmann::ordered_json::array();
  for (const auto& [date, d] : daily)
    days.push_back({{"date", date},
                    {"won", d.won},
                    {"time", d.time},
                    {"kills", d.kills},
                    {"playerLevel", d.playerLevel},
                    {"replay", d.replay}});
  j["daily"] = days;
  return j.dump(1) + "\n";
}

bool Records::FromJson(const std::string& text, std::string& error) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // Nothing in this object changes until the version is accepted; after that the old contents,
  // pendingReplays included, are dropped and rebuilt.
  auto version = j.find("version");
  if (version == j.end() || !version->is_number_integer() || version->get<long long>() != kFormatVersion) {
    error = "no \"version\": 1";
    return false;
  }
  *this = Records{};
  constexpr long long kMaxCount = 1LL << 50;
  if (auto t = j.find("totals"); t != j.end() && t->is_object()) {
    totals.runs = Count(*t, "runs", kMaxCount);
    totals.kills = Count(*t, "kills", kMaxCount);
    totals.bosses = Count(*t, "bosses", kMaxCount);
    totals.evolutions = Count(*t, "evolutions", kMaxCount);
    totals.playSeconds = Seconds(*t, "playSeconds");
  }
  if (auto l = j.find("levels"); l != j.end() && l->is_array()) {
    for (const nlohmann::json& e : *l) {
      if (!e.is_object()) continue;
      // Count gives 0 for a missing, fractional or too large number, so the single test below
      // rejects all of them.
      const long long number = Count(e, "level", kMaxLevelNumber);
      if (number < 1) continue;
      // A bad field costs only itself: it reads as 0 and the rest of the level is kept.
      Level r;
      r.bestTime = Seconds(e, "bestTime");
      r.fastestWin = Seconds(e, "fastestWin");
      r.mostKills = static_cast<int>(Count(e, "mostKills", 1LL << 30));
      r.highestLevel = static_cast<int>(Count(e, "highestLevel", 1LL << 30));
      if (auto kept = e.find("replays"); kept != e.end() && kept->is_array())
        for (const nlohmann::json& k : *kept)
          for (int i = 0; i < kKinds; ++i)
            if (k.is_string() && k.get<std::string>() == kKindKeys[i]) r.replay[static_cast<std::size_t>(i)] = true;
      levels[static_cast<int>(number)] = r;
    }
  }
  if (auto d = j.find("daily"); d != j.end() && d->is_array()) {
    for (const nlohmann::json& e : *d) {
      if (!e.is_object()) continue;
      auto date = e.find("date");
      // Text order is taken as date order when old days are dropped, so other strings must not
      // become keys.
      if (date == e.end() || !date->is_string() || !DailyRun::IsDate(date->get<std::string>())) continue;
      Daily day{Flag(e, "won"), Seconds(e, "time"), static_cast<int>(Count(e, "kills", 1LL << 30)),
                static_cast<int>(Count(e, "playerLevel", 1LL << 30)), Flag(e, "replay")};
      daily[date->get<std::string>()] = day;
    }
    while (daily.size() > static_cast<std::size_t>(kMaxDailies)) daily.erase(daily.begin());
  }
  return true;
}

Records& Records::Current() { return ShellState::current().records; }
Records::Fell& Records::LastFell() { return ShellState::current().recordsFell; }
std::string Records::Path() { return Storage::persistentDataPath() + "/records.json"; }
std::string Records::ReplayDir() { return Storage::persistentDataPath() + "/records"; }

void Records::Load() {
  Records& records = Current();
  records = Records{};
  const std::string path = Path();
  if (!Storage::Exists(path)) return;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (Storage::ReadAll(path, bytes, kMaxFileBytes, &error) &&
      records.FromJson(std::string(bytes.begin(), bytes.end()), error))
    return;
  // Never fatal: the game goes on with empty records, and the old file stays for a look by hand.
  records = Records{};
  // The file is moved before a later Save can replace it at the same path.
  const std::string aside = SA::Hide::FreeAsideName(path);
  const bool kept = Storage::Rename(path, aside);
  Log::Error("SA: Records file unreadable (" + error + "), starting with none; " +
             (kept ? "the file is kept as " + aside : "it could not be moved aside"));
}

bool Records::Save() {
  const std::string text = Current().ToJson();
  std::string error;
  if (Storage::WriteAtomic(Path(), std::vector<std::uint8_t>(text.begin(), text.end()), &error)) return true;
  Log::Error("SA: Records could not be written (" + error + ")");
  return false;
}

void Records::KeepReplays(const std::vector<std::uint8_t>& replay) {
  Records& records = Current();
  if (records.pendingReplays.empty()) return;
  const std::string dir = ReplayDir();
  const bool ready = !replay.empty() && Storage::EnsureDirectory(dir);
  for (const Pending& p : records.pendingReplays) {
    const std::string name = p.date.empty() ? ReplayName(p.level, p.kind) : DailyReplayName(p.date);
    // A record broken by a run with no recording keeps no replay: the old one
    // was of the record that fell.
    const bool written = ready && Storage::WriteAtomic(dir + "/" + name, replay);
    if (!written) Storage::Remove(dir + "/" + name);
    if (!p.date.empty()) {
      // Looked up with find because the day may already have been trimmed, and operator[] would
      // create an empty entry.
      auto it = records.daily.find(p.date);
      if (it != records.daily.end()) it->second.replay = written;
    } else {
      auto it = records.levels.find(p.level);
      if (it != records.levels.end()) it->second.replay[static_cast<std::size_t>(p.kind)] = written;
    }
  }
  // Cleared even when a write failed: that record stands with its replay flag false, and the write
  // is not tried again.
  records.pendingReplays.clear();
  Save();
}

}  // namespace swarmfall
