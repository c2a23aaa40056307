/*
 * Fills the end card from state that other classes own, and provides the time and count formats
 * RecordsPanel shares. Refresh reads the clock and kills from GameManager, the level from Player,
 * the broken records from Records::LastFell and the damage from HitSources. SA::EndGame records
 * the run before it opens the card, so LastFell already describes this run.
 */
#include "shell/run_results.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "encounters/hit_sources.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_elements.h"
#include "weapons/info.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "shell/records.h"
#include "weapons/manager.h"
#include "weapons/weapon_manager.h"

using namespace platform;

namespace swarmfall {

void RunResults::FormatTime(float seconds, char* out, int size) {
  // Rounded down: 59.9 s shows 0:59. Negative or NaN input shows 0:00.
  const long s = seconds > 0.0f ? static_cast<long>(std::floor(seconds)) : 0;
  if (s >= 3600) std::snprintf(out, static_cast<size_t>(size), "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  else std::snprintf(out, static_cast<size_t>(size), "%ld:%02ld", s / 60, s % 60);
}

void RunResults::FormatCount(long n, char* out, int size) {
  char digits[24];
  const int len = std::snprintf(digits, sizeof digits, "%ld", n < 0 ? 0 : n);
  int o = 0;
  for (int i = 0; i < len && o < size - 1; ++i) {
    // A comma goes in when the digits left are a multiple of three: 3781 gets one before its
    // second digit, with three left. The size - 2 test keeps room for that digit and the
    // terminator.
    if (i > 0 && (len - i) % 3 == 0 && o < size - 2) out[o++] = ',';
    out[o++] = digits[i];
  }
  out[o] = '\0';
}

void RunResults::Refresh() {
  char buf[32];
  const GameManager* gm = GameManager::instance;
  if (time) {
    FormatTime(gm ? gm->gameTime : 0.0f, buf, sizeof buf);
    time->text = buf;
  }
  if (kills) {
    FormatCount(gm ? gm->killCount : 0, buf, sizeof buf);
    kills->text = buf;
  }
  if (level) {
    // Player counts levels from 0, the card from 1.
    std::snprintf(buf, sizeof buf, "%d", Player::scr ? Player::scr->level + 1 : 1);
    level->text = buf;
  }
  const Records::Fell& fell = Records::LastFell();
  const bool fellTime = fell.daily || (fell.kinds & ((1u << Records::BestTime) | (1u << Records::FastestWin))) != 0;
  const bool shownBest[3] = {fellTime, (fell.kinds & (1u << Records::MostKills)) != 0,
                             (fell.kinds & (1u << Records::HighestLevel)) != 0};
  for (std::size_t i = 0; i < newBest.size(); ++i)
    if (newBest[i]) newBest[i]->SetActive(shownBest[i]);
  // The owned weapons by damage dealt, best first (ties keep the order of purchase).
  struct Dealt {
    const Manager* m;
    long damage;
  };
  std::array<Dealt, 16> best{};
  int count = 0;
  if (const WeaponManager* roster = WeaponManager::scr)
    for (const Manager* m : roster->managers) {
      // A null manager counts as no damage, so each entry taken into best has a manager and
      // positive damage; the rows below rely on both.
      const long d = m ? HitSources::Dealt(static_cast<HitSources::Source>(m->index)) : 0;
      if (d > 0 && count < static_cast<int>(best.size())) best[static_cast<size_t>(count++)] = {m, d};
    }
  std::stable_sort(best.begin(), best.begin() + count, [](const Dealt& a, const Dealt& b) { return a.damage > b.damage; });
  if (noWeapons) noWeapons->SetActive(count == 0);
  for (int i = 0; i < kTopWeapons; ++i) {
    Row& row = rows[static_cast<size_t>(i)];
    if (!row.go) continue;
    row.go->SetActive(i < count);
    if (i >= count) continue;
    const Dealt& d = best[static_cast<size_t>(i)];
    const Info* info = d.m->info;
    if (row.icon) row.icon->sprite = info ? (d.m->evolved && !info->evolutionIcon.empty() ? info->evolutionIcon : info->upgradeIcon) : "";
    if (row.name && info) row.name->text = info->itemName;
    if (row.damage) {
      FormatCount(d.damage, buf, sizeof buf);
      row.damage->text = buf;
    }
    // best[0] is the largest and above 0, so the division is defined and the share is at most 1:
    // 500 against 2000 fills 0.25.
    if (row.bar) row.bar->fillAmount = static_cast<float>(static_cast<double>(d.damage) / static_cast<double>(best[0].damage));
  }
}

}  // namespace swarmfall
