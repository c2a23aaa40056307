/*
 * Each frame settles whether the group is visible, then derives both figures from the game manager
 * and level director, comparing them with the cached numbers before any text is formatted.
 */
#include "session/run_stats.h"

#include <cmath>
#include <cstdio>

#include "platform/scene/game_object.h"
#include "platform/ui/ui_elements.h"
#include "session/game_manager.h"
#include "session/level_director.h"

using namespace platform;

namespace swarmfall {

void RunStats::FormatTime(int seconds, char* out, int size) {
  if (seconds < 0) seconds = 0;
  int h = seconds / 3600, m = (seconds / 60) % 60, s = seconds % 60;
  if (h > 0) std::snprintf(out, static_cast<std::size_t>(size), "%d:%02d:%02d", h, m, s);
  else std::snprintf(out, static_cast<std::size_t>(size), "%d:%02d", m, s);
}

void RunStats::Update() {
  GameManager* gm = GameManager::instance;
  bool on = shown && gm && gm->isGameStarted;
  if (group && group->activeSelf() != on) group->SetActive(on);
  if (!on) return;
  // The time left counts down to the finish; a boss fight holds the clock, so it holds too.
  int finish = LevelDirector::scr ? LevelDirector::scr->FinishAt() : 0;
  // Rounding up keeps a begun second on display: a finish of 900 at gameTime 0.5 leaves 899.5,
  // shown as 15:00. Without a director the finish is 0 and the clamp below gives 0:00.
  int left = static_cast<int>(std::ceil(static_cast<float>(finish) - gm->gameTime));
  if (left < 0) left = 0;
  char buf[24];
  // After the clamp left is at least 0, so the initial -1 forces the first write.
  if (timeText && left != shownSeconds_) {
    shownSeconds_ = left;
    FormatTime(left, buf, sizeof buf);
    timeText->text.assign(buf);
  }
  if (killText && gm->killCount != shownKills_) {
    shownKills_ = gm->killCount;
    std::snprintf(buf, sizeof buf, "%d", gm->killCount);
    killText->text.assign(buf);
  }
}

}  // namespace swarmfall
