#include "app/content_check.h"

#include <set>
#include <string>

#include "encounters/boss_factory.h"
#include "encounters/enemy_factory.h"
#include "encounters/spawn_manager.h"
#include "platform/resources/resources.h"
#include "progression/item_icons.h"
#include "session/level_layout.h"
#include "session/level_spawn_manager.h"
#include "session/session_content.h"

using namespace platform;

namespace swarmfall {

namespace {

struct Templates {
  // Sets, so an enemy that appears in many layouts has its template checked once.
  std::set<std::string> enemies, bosses;
  bool crates = false;
};

void CheckLayout(const ContentReader& layout, Templates& templates) {
  LevelLayout probe;
  probe.data = layout;
  probe.groundLook();
  // The director registers itself when made; keep the scene's own one.
  SpawnManager* live = SpawnManager::scr;
  {
    SpawnManager spawn;
    spawn.Configure(layout.Object("spawn"));
    // A type whose max is zero or less adds no name, so its template is not loaded on its account;
    // bosses have no such filter.
    for (const auto& type : spawn.enemyTypes)
      if (type.max > 0) templates.enemies.insert(type.prefName);
    for (const auto& boss : spawn.bossTypes) templates.bosses.insert(boss.prefName);
    templates.crates = templates.crates || spawn.crateClass.max > 0;
  }
  SpawnManager::scr = live;
}

}  // namespace

void CheckAllContent() {
  LevelSpawnManager* live = LevelSpawnManager::scr;
  Templates templates;
  {
    LevelSpawnManager levels;
    SessionContent::LoadLevels(Resources::Load("Session/Levels"), levels);
    for (int n = 1; n <= levels.levelCount; ++n) CheckLayout(Resources::Load("Levels/Level " + std::to_string(n)), templates);
  }
  LevelSpawnManager::scr = live;
  for (const std::string& name : templates.enemies) CheckEnemyTemplate(Resources::Load("Prefabs/" + name));
  for (const std::string& name : templates.bosses) CheckBossTemplate(Resources::Load("Prefabs/" + name));
  if (templates.crates) CheckCrateTemplate(Resources::Load("Prefabs/Crate"));
  // The item icons are checked and registered with the pictures once, before any scene uses them.
  ItemIcons::LoadOnce();
  // Every field of the files read so far has been asked for: one nobody read
  // is a misspelling (or a leftover), found now for every level rather than
  // when that level is first played.
  Resources::CheckUnknownFields();
}

}  // namespace swarmfall
