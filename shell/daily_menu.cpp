/*
 * Switches the menu between the player's own game and the day's run. Toggle changes only the state
 * behind DailyRun and asks for a scene reload; the labels are written by Refresh, which reads
 * DailyRun::active() when the menu is enabled.
 */
#include "shell/daily_menu.h"

#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/ui_elements.h"
#include "shell/daily_run.h"
#include "shell/records.h"
#include "shell/run_results.h"
#include "shell/sa.h"

using namespace platform;

namespace swarmfall {

std::string DailyMenu::DayName(const std::string& date) {
  static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  // IsDate guarantees digits at the fixed positions and a month of 1 to 12, so the index below
  // stays inside kMonths; other text comes back unchanged.
  if (!DailyRun::IsDate(date)) return date;
  // For "2027-01-02" this gives 0 * 10 + 1 = 1, which picks kMonths[0], "JAN".
  const int month = (date[5] - '0') * 10 + (date[6] - '0');
  const int day = (date[8] - '0') * 10 + (date[9] - '0');
  return std::to_string(day) + " " + kMonths[month - 1] + " " + date.substr(0, 4);
}

void DailyMenu::Refresh() {
  const std::string& date = DailyRun::active();
  const bool on = !date.empty();
  if (start) start->text = on ? "PLAY DAILY" : "START";
  if (tagline) tagline->text = on ? DayName(date) : "SURVIVE THE HORDE";  // over it the level line says DAILY RUN
  if (daily) daily->text = on ? "BACK" : "DAILY";
  if (!bestPill) return;
  bestPill->SetActive(on);
  if (!on || !best) return;
  const auto& days = Records::Current().daily;
  auto it = days.find(date);
  if (it == days.end()) {
    best->text = "THE SAME GAME FOR EVERYONE TODAY";
    return;
  }
  char time[24], kills[24];
  RunResults::FormatTime(it->second.time, time, sizeof time);
  RunResults::FormatCount(it->second.kills, kills, sizeof kills);
  best->text = std::string("TODAY'S BEST  ") + (it->second.won ? "WON  " : "") + time + "  " + kills + " KILLS";
}

void DailyMenu::Toggle() {
  if (DailyRun::active().empty()) DailyRun::Begin(DailyRun::Today());
  else DailyRun::End();
  SA::ReloadScene(1);
}

}  // namespace swarmfall
