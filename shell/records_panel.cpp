/*
 * Copies the records in memory into the panel's texts. Refresh runs on every OnEnable and fills
 * the totals, then the level rows, then the daily line, borrowing RunResults' formats so times and
 * counts read as on the end cards. When there are more levels than rows, the lowest numbers are
 * left out.
 */
#include "shell/records_panel.h"

#include <cstdio>
#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/ui_elements.h"
#include "shell/daily_menu.h"
#include "shell/daily_run.h"
#include "shell/records.h"
#include "shell/run_results.h"

using namespace platform;

namespace swarmfall {

namespace {

std::string Time(float seconds) {
  char buf[24];
  RunResults::FormatTime(seconds, buf, sizeof buf);
  return buf;
}

std::string Count(long long n) {
  char buf[32];
  RunResults::FormatCount(static_cast<long>(n), buf, sizeof buf);
  return buf;
}

// Playing time in hours and minutes ("3H 05M"), or minutes and seconds under an hour.
std::string PlayTime(double seconds) {
  // NaN and negative input become 0. 11100 s is 185 minutes, shown as 3H 05M; from an hour up the
  // seconds are dropped.
  const long long s = seconds > 0.0 ? static_cast<long long>(seconds) : 0;
  char buf[32];
  if (s >= 3600) std::snprintf(buf, sizeof buf, "%lldH %02lldM", s / 3600, s / 60 % 60);
  else std::snprintf(buf, sizeof buf, "%lldM %02lldS", s / 60, s % 60);
  return buf;
}

}  // namespace

void RecordsPanel::Refresh() {
  const Records& r = Records::Current();
  const std::string figures[kTotals] = {Count(r.totals.runs), Count(r.totals.kills), Count(r.totals.bosses),
                                        Count(r.totals.evolutions), PlayTime(r.totals.playSeconds)};
  for (int i = 0; i < kTotals; ++i)
    if (Text* t = totals[static_cast<std::size_t>(i)]) t->text = figures[i];
  // The furthest levels first: the ones a player is still chasing.
  auto level = r.levels.rbegin();
  for (Row& row : rows) {
    // A row without its object is passed over before the iterator moves, so it uses up no level. A
    // row with one must have all five texts set.
    if (!row.go) continue;
    const bool shown = level != r.levels.rend();
    row.go->SetActive(shown);
    if (!shown) continue;
    const Records::Level& l = level->second;
    row.level->text = std::to_string(level->first);
    row.time->text = Time(l.bestTime);
    row.win->text = l.fastestWin > 0.0f ? Time(l.fastestWin) : "-";
    row.kills->text = Count(l.mostKills);
    row.playerLevel->text = std::to_string(l.highestLevel);
    ++level;
  }
  // Daily runs never enter levels, so this notice can show beside non-zero totals.
  if (none) none->SetActive(r.levels.empty());
  if (!daily) return;
  const std::string today = DailyRun::Today();
  auto day = r.daily.find(today);
  if (day == r.daily.end()) {
    daily->text = "TODAY'S DAILY RUN: NOT PLAYED YET";
    return;
  }
  daily->text = "DAILY " + DailyMenu::DayName(today) + ":  " + (day->second.won ? "WON  " : "") +
                Time(day->second.time) + "  " + Count(day->second.kills) + " KILLS";
}

}  // namespace swarmfall
