#pragma once
// The player's records, kept in "records.json" beside the save file: per
// level the best time survived, the fastest win, the most kills and the
// highest player level; totals over every run; and the best of each day's
// daily run. Each record keeps the replay of the run that set it while it
// stands (records/<name>.replay under the data folder).
//
//   {"version": 1,
//    "totals": {"runs": 12, "kills": 20311, "bosses": 7, "evolutions": 4, "playSeconds": 7012.5},
//    "levels": [{"level": 3, "bestTime": 622.4, "fastestWin": 0, "mostKills": 2210, "highestLevel": 19,
//                "replays": ["bestTime", "mostKills", "highestLevel"]}],
//    "daily": [{"date": "2027-01-02", "won": false, "time": 401.2, "kills": 1730, "playerLevel": 15,
//               "replay": true}]}
//
// The file is written whole (atomically) at the end of every run. One that
// cannot be read is moved aside (records.json.bad) and said in the log; the
// game goes on with empty records. Replay names are never read from the
// file: they follow from the level and the record, so a doctored file cannot
// point a write anywhere else.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace swarmfall {

class Records {
 public:
  // The per-level records, in the order the panels show them.
  enum Kind { BestTime = 0, FastestWin = 1, MostKills = 2, HighestLevel = 3 };
  static constexpr int kKinds = 4;
  static constexpr int kMaxDailies = 366;  ///< the days kept, the oldest dropped first
  static constexpr std::size_t kMaxFileBytes = 1u << 20;
  static constexpr int kFormatVersion = 1;

  struct Level {
    float bestTime = 0.0f;    ///< s of game time survived, the longest
    float fastestWin = 0.0f;  ///< s of play (boss fights included) to a win, the shortest; 0: never won
    int mostKills = 0;
    int highestLevel = 0;     ///< the player's level reached, from 1
    std::array<bool, kKinds> replay{};  ///< the record's replay is kept
  };

  struct Totals {
    long long runs = 0;
    long long kills = 0;
    long long bosses = 0;      ///< bosses killed
    long long evolutions = 0;  ///< weapons seen evolving
    double playSeconds = 0.0;  ///< s of play over every run
  };

  struct Daily {
    bool won = false;
    float time = 0.0f;    ///< s of game time survived
    int kills = 0;
    int playerLevel = 0;  ///< from 1
    bool replay = false;
  };

  // One finished run, as the level's end saw it.
  struct Run {
    int level = 1;             ///< the level's number, from 1
    bool win = false;
    float gameTime = 0.0f;     ///< s on the game's clock at the end
    float playTime = 0.0f;     ///< s played in this run, boss fights included
    bool resumed = false;      ///< continued a saved run: its play time is not the whole level's
    int kills = 0;
    int playerLevel = 1;       ///< from 1
    int bosses = 0;            ///< killed in this run
    int evolutions = 0;        ///< evolved in this run
    std::string daily;         ///< the daily run's date, else empty
  };

  // What a run broke: a bit per Kind of its level (1 << Kind), and the day's best.
  struct Fell {
    unsigned kinds = 0;
    bool daily = false;
    bool any() const { return kinds != 0 || daily; }
  };

  std::map<int, Level> levels;         ///< by level number
  Totals totals;
  std::map<std::string, Daily> daily;  ///< by date, YYYY-MM-DD

  // Counts a run into the totals and its level's records (a daily run into
  // its day's best instead, never a level's). A record falls when the run
  // beats one that stands; the first run of a level sets them without
  // breaking any. Each record the run set waits in `pendingReplays` for the
  // run's replay.
  Fell Submit(const Run& run);

  // The file names (under records/) of a level's record and a day's best.
  static std::string ReplayName(int level, Kind kind);
  static std::string DailyReplayName(const std::string& date);
  static const char* KindKey(Kind kind);  ///< "bestTime", ...

  std::string ToJson() const;
  // False (with `error`) when the text is not a records file; entries that
  // are out of range are skipped.
  bool FromJson(const std::string& text, std::string& error);

  // A record set by a run whose replay is not yet written: a level's Kind, or a day.
  struct Pending {
    int level = 0;
    Kind kind = BestTime;
    std::string date;  ///< a daily run's day; then `level` and `kind` say nothing
  };
  std::vector<Pending> pendingReplays;

  // The records of this process (read at start-up).
  static Records& Current();
  // What the last finished run broke, for the end panels.
  static Fell& LastFell();
  static std::string Path();       ///< the data folder + "/records.json"
  static std::string ReplayDir();  ///< the data folder + "/records"
  // Reads Current() from the file: none means empty records; a broken one is
  // moved aside and said.
  static void Load();
  // Writes Current() whole; false (logged) when it cannot.
  static bool Save();
  // Writes a run's replay (its encoded bytes) for every pending record, then
  // marks them kept and saves. Without a recording, call with empty bytes:
  // the pending records keep no replay.
  static void KeepReplays(const std::vector<std::uint8_t>& replay);
};

}  // namespace swarmfall
