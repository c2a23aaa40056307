#include "app/game_probe.h"

#include <algorithm>

#include "encounters/spawn_manager.h"
#include "platform/scene/world.h"
#include "session/game_manager.h"
#include "session/level_spawn_manager.h"
#include "session/player.h"
#include "shell/sa.h"

namespace swarmfall {

void GameProbe::AfterFrame(platform::World& world, RunReport& report) {
  levelEnded_ = false;
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  bool playing = SA::IsGame();
  if (playing && !inLevel_) {
    inLevel_ = true;
    current_ = LevelReport{};
    if (LevelSpawnManager* ls = LevelSpawnManager::scr) {
      current_.level = ls->levelNumber;
      current_.layout = ls->levelName;
    }
  }
  if (!inLevel_) return;
  current_.gameTime = gm->gameTime;
  current_.kills = gm->killCount;
  if (SpawnManager* sm = SpawnManager::scr) current_.spawned = sm->spawnedCount();
  current_.enemiesAlivePeak = std::max(current_.enemiesAlivePeak, static_cast<int>(gm->aliveEnemies.size()));
  if (Player* p = Player::scr) current_.playerLevel = p->level + 1;
  if (!playing) {
    // The shell ended the level: the player lying dead means it was lost.
    current_.outcome = (Player::scr && Player::scr->isDead) ? "lose" : "win";
    report.levels.push_back(current_);
    inLevel_ = false;
    levelEnded_ = true;
  }
}

bool GameProbe::PressFlowControl(platform::World& world, bool wantMore) { return false; }

void GameProbe::Finish(RunReport& report) {
  if (inLevel_) report.levels.push_back(current_);
  inLevel_ = false;
}

}  // namespace swarmfall
