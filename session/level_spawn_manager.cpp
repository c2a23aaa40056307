/*
 * Turns the save level into a layout number and builds the level object that plays it. SpawnLevel
 * calls ChooseLayout first, because the resource name, the object's name and the loop count given
 * to the director come from the fields it sets.
 */
#include "session/level_spawn_manager.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "session/level_layout.h"
#include "session/game_context.h"
#include "world/terrain_manager.h"

using namespace platform;

namespace swarmfall {

LevelSpawnManager::LevelSpawnManager() { scr = this; }

void LevelSpawnManager::OnDestroy() {
  // A newer manager may already have taken scr in its constructor, so only the current holder
  // clears it.
  if (scr == this) scr = nullptr;
  currentLevel = nullptr;
}

std::string LevelSpawnManager::LayoutResource(int number) { return "Levels/Level " + std::to_string(number); }

void LevelSpawnManager::ChooseLayout(int saveLevel) {
  // A damaged save could carry a negative level; it plays the first one.
  const int L = std::max(0, saveLevel);
  const int tutorials = static_cast<int>(tutorialLevels.size());
  levelNumber = L + 1;
  lvlList.clear();
  looped = false;
  loops = 0;
  for (int i = 1; i <= levelCount; ++i) lvlList.push_back(i);
  if (L >= static_cast<int>(lvlList.size())) {
    for (int t : tutorialLevels) {
      auto it = std::find(lvlList.begin(), lvlList.end(), t);
      if (it != lvlList.end()) lvlList.erase(it);
    }
    looped = true;
  }
  // Content checks keep the loop list non-empty; an empty one falls back to layout 1.
  const int n = static_cast<int>(lvlList.size());
  if (n == 0) {
    levelName = 1;
    return;
  }
  // Taking off the tutorial count starts the loop at index 0: with 10 layouts and tutorials {1,
  // 2}, n is 8, so save level 10 gives 8 / 8 = 1 loop and 8 % 8 = 0, layout 3.
  if (looped) loops = (L - tutorials) / n;
  // Loops are counted before this exit, so the director gets the loop count for an override layout
  // too.
  if (usesOverride()) {
    levelName = 0;
    return;
  }
  const int i = looped ? (L - tutorials) % n : L % n;
  levelName = lvlList[static_cast<std::size_t>(i)];
}

void LevelSpawnManager::SpawnLevel() {
  ChooseLayout(GameContext::GetLevel());
  obj = usesOverride() ? openThisLevel : LayoutResource(levelName);
  ContentReader layout = Resources::Load(obj);
  GameObject* level = world()->CreateObject("Level " + std::to_string(levelName));
  auto* copy = level->AddComponent<LevelLayout>();
  copy->number = levelName;
  copy->data = layout;
  currentLevel = level;
  if (TerrainManager::scr) TerrainManager::scr->SetGroundType(copy->groundLook());
  // The level object carries the director that follows the layout's timetable.
  if (makeDirector) makeDirector(*level, layout.Object("spawn"), loopStrength, loops);
  Log::Info("Level " + std::to_string(levelNumber) + " plays layout " + obj);
}

}  // namespace swarmfall
