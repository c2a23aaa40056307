#pragma once
// The whole game scene with a live run, but no spawn director: the tests put
// their own targets where they want them. Targets are enemies that barely
// move (and so stay where they were put) with plenty of health.
#include <memory>
#include <string>
#include <vector>

#include "encounters/damageable.h"
#include "encounters/enemy.h"
#include "encounters/enemy_factory.h"
#include "encounters/spawn_manager.h"
#include "fixture/session_fixture.h"
#include "platform/navigation/nav_agent.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "weapons/module.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "shell/sa.h"
#include "weapons/kunai_manager.h"
#include "weapons/manager.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

namespace weapons_test {

using namespace platform;
using namespace swarmfall;
using session_test::kFrame;

// A module with a fixed percentage, standing in for the real ones.
class FixedModule : public Module {
 public:
  void Init() override { index = WeaponManager::scr->index++; }
  void Buy() override { bought = true; }
  void LevelUp() override { Buy(); }
};

class WeaponsTest : public session_test::SessionFixture {
 protected:
  // A running game, the director switched off, the player at the origin facing +z.
  // The start kunai holds its fire.
  void StartRun() {
    Build();
    if (SpawnManager::scr) SpawnManager::scr->SetEnabled(false);
    SA::SetIsGame(true);
    scene.gameManager->StartGame();
    // The start kunai holds its fire, so only the weapon under test hits.
    static_cast<KunaiManager*>(roster().kunaiManager)->currentStats.cooldown = 1000.0f;
    Step();
  }

  WeaponManager& roster() { return *WeaponManager::scr; }

  // A target standing at `where` (on the ground) with `health`.
  Enemy* Target(Vector3 where, int health = 100000) {
    auto pool = std::make_unique<EnemyTypeClass>();
    pool->n = pool->prefName = "Enemy1";
    pool->max = 1;
    const std::string json = "{\"type\": \"Enemy1\", \"baseHealth\": " + std::to_string(health) +
                             ", \"damage\": 0, \"attackSpeed\": 1, \"xpValue\": 1, \"moveSpeed\": 0.001,"
                             " \"rotationSpeed\": 0, \"attackRange\": 0.1, \"radius\": 0.45,"
                             " \"visual\": {\"shape\": \"Capsule\", \"size\": [0.8, 1.4, 0.8], \"color\": \"#6FCF4A\"}}";
    auto doc = std::make_shared<Json>(Json::parse(json));
    Enemy* e = CreateEnemy(*world, ContentReader(doc, doc.get(), "target.json", ""), nullptr);
    e->Init(pool.get());
    pool->availableEnemies.push_back(e);
    Enemy* got = pool->GetEnemy();
    got->tr->SetPosition(where);
    got->Activate();
    if (got->agent) got->agent->speed = 0.0f;
    pools_.push_back(std::move(pool));
    return got;
  }

  // Levels a weapon up `times` times through the one entry point of the game.
  static void LevelUp(Manager* m, int times) {
    for (int i = 0; i < times; ++i) m->LevelUp();
  }

  // The instances of a manager that are out of the pool, in pool order.
  static std::vector<Weapon*> Busy(const Manager& m) {
    std::vector<Weapon*> out;
    for (Weapon* w : m.allPrefs)
      if (w->gameObject()->activeSelf()) out.push_back(w);
    return out;
  }

 private:
  std::vector<std::unique_ptr<EnemyTypeClass>> pools_;
};

}  // namespace weapons_test
