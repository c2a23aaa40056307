// The session controller's analytics payloads: what each event of a level
// carries, key by key, in the order the services receive them.
#include <cstdio>

#include "platform/analytics/param_table.h"
#include "session/game_manager.h"
#include "session/level_spawn_manager.h"
#include "session/player.h"
#include "session/save_data.h"
#include "session/game_context.h"
#include "session/loadout.h"

using namespace platform;

namespace swarmfall {

namespace {

int LevelNumber() { return LevelSpawnManager::scr ? LevelSpawnManager::scr->levelNumber : GameContext::GetLevel() + 1; }

// The keys level start and level end share, up to "level_type".
ParamTable LevelInfos(int levelCount) {
  const LevelSpawnManager* levels = LevelSpawnManager::scr;
  ParamTable infos;
  infos.Add("level_number", LevelNumber());
  infos.Add("level_name", levels ? levels->levelName : 0);
  infos.Add("level_count", levelCount);
  infos.Add("level_loop", (levels ? levels->loops : 0) + 1);
  infos.Add("level_random", std::string("False"));  // levels are never picked at random
  infos.Add("level_type", std::string("normal"));
  return infos;
}

// "weapon1", "weapon2", ... in order of purchase, or "weapon" = "no_weapon".
void AddOwned(ParamTable& infos, const char* prefix, const std::vector<std::string>& names) {
  if (names.empty()) {
    infos.Add(prefix, std::string("no_") + prefix);
    return;
  }
  for (std::size_t i = 0; i < names.size(); ++i) infos.Add(prefix + std::to_string(i + 1), names[i]);
}

}  // namespace

void GameManager::EventLevelStart() {
  const GameFlow& flow = GameContext::flow();
  if (flow.levelStart) flow.levelStart(LevelInfos(GameContext::current().saveData.levelStarts));
  if (flow.levelStartNumber) flow.levelStartNumber(LevelNumber());
}

void GameManager::EventLevelEnd(bool win) {
  ParamTable infos = LevelInfos(GameContext::current().saveData.levelStarts + 1);
  infos.Add("result", std::string(win ? "win" : "lose"));
  infos.Add("progress", 100);
  infos.Add("continue", 0);
  infos.Add("gameTime", gameTime);
  infos.Add("player_level", (Player::scr ? Player::scr->level : 0) + 1);
  infos.Add("kill_count", killCount);
  AddOwned(infos, "weapon", OwnedWeaponNames());
  AddOwned(infos, "module", OwnedModuleNames());
  const GameFlow& flow = GameContext::flow();
  if (flow.levelEnd) flow.levelEnd(std::move(infos));
  if (flow.levelEndResult) flow.levelEndResult(LevelNumber(), win);
}

void GameManager::EventTutorial(std::string_view step) {
  ParamTable infos;
  infos.Add("level_number", LevelNumber());
  infos.Add("step_name", step);
  if (auto custom = GameContext::flow().customEvent) custom("tutorial", infos);
}

void GameManager::EventUpgrade(std::string_view name, int level) {
  ParamTable infos;
  infos.Add("level_number", LevelNumber());
  infos.Add("ability_name", name);
  infos.Add("ability_level", level + 1);
  if (auto custom = GameContext::flow().customEvent) custom("upgrade", infos);
}

void GameManager::EventCustomExample() {
  ParamTable infos;
  infos.Add("level_number", LevelNumber());
  if (auto custom = GameContext::flow().customEvent) custom("example", infos);
}


// The item names of the roster's owned lists, in order of purchase.
std::vector<std::string> GameManager::OwnedWeaponNames() const {
  return Loadout::scr ? Loadout::scr->OwnedWeaponNames() : std::vector<std::string>{};
}
std::vector<std::string> GameManager::OwnedModuleNames() const {
  return Loadout::scr ? Loadout::scr->OwnedModuleNames() : std::vector<std::string>{};
}

}  // namespace swarmfall
