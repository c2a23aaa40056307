#pragma once
// A bare game scene for the horde's tests: physics, navigation over a large
// flat surface, the damage-routing table, a running session controller (its own start-up and clock
// switched off, so tests drive the game time), a player at the origin facing
// +z, the gem containers and the damage-number pool. Frames are 1/60 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "fixture/fresh_contexts.h"
#include "encounters/damageable.h"
#include "encounters/enemy.h"
#include "encounters/enemy_factory.h"
#include "encounters/horde_acts.h"
#include "encounters/experience.h"
#include "encounters/hit_sources.h"
#include "encounters/spawn_manager.h"
#include "platform/navigation/nav_surface.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/random/random.h"
#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/setup/engine_setup.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "shell/shell_state.h"
#include "world/damage_indicator.h"

namespace horde_test {

using namespace platform;
using namespace swarmfall;

constexpr float kFrame = 1.0f / 60.0f;

// A content reader over an inline JSON text.
inline ContentReader Reader(const std::string& text) {
  auto doc = std::make_shared<Json>(Json::parse(text));
  const Json* node = doc.get();
  return ContentReader(doc, node, "test.json", "");
}

inline std::string EnemyJson(int health = 20, int damage = 5, float attackSpeed = 1.0f, float moveSpeed = 3.0f,
                             float attackRange = 1.5f, float xpValue = 2.0f) {
  return std::string("{\"type\": \"Enemy1\", \"baseHealth\": ") + std::to_string(health) +
         ", \"damage\": " + std::to_string(damage) + ", \"attackSpeed\": " + std::to_string(attackSpeed) +
         ", \"xpValue\": " + std::to_string(xpValue) + ", \"moveSpeed\": " + std::to_string(moveSpeed) +
         ", \"rotationSpeed\": 0, \"attackRange\": " + std::to_string(attackRange) +
         ", \"radius\": 0.4, \"visual\": {\"shape\": \"Capsule\", \"size\": [0.8, 1.4, 0.8], \"color\": \"#6FCF4A\"}}";
}

class HordeTest : public fixture::FreshContextsTest {
 protected:
  void SetUp() override {
    world = std::make_unique<World>();
    EngineSetup setup;
    setup.seed = 7;
    // A save written at a level's end goes to a private folder, never the player's own.
    setup.dataDir = DataDir();
    setup.Apply(*world);
    GameObject* ground = world->CreateObject("Ground");
    ground->AddComponent<NavSurface>()->Build(Vector3{}, 400.0f, 400.0f);

    GameObject* gmObject = world->CreateObject("GameManager");
    gm = gmObject->AddComponent<GameManager>();
    gm->SetEnabled(false);  // tests drive the clock and skip the start-up sequence
    gm->isGameStarted = true;
    HordeActs::Connect(*gm);  // the sweeps act on the encounters, as the game's builder sets them up
    gm->damageableMask = 1u << 8;
    gm->xPCurve1 = Curve::Constant(5.0f);
    gm->activeXP = world->CreateObject("ActiveXP")->tr();
    gm->deactiveXP = world->CreateObject("DeactiveXP")->tr();
    gm->experienceTemplate = Experience::Build(*world, nullptr, false);
    routing = world->CreateObject("HitSources")->AddComponent<HitSources>();

    GameObject* playerObject = world->CreateObject("Player");
    playerObject->tag = "Player";
    player = playerObject->AddComponent<Player>();
    player->tr = playerObject->tr();
    player->health = 100;
    player->playerModels.push_back({});
    player->Init();

    GameObject* numbers = world->CreateObject("DamageNumbers");
    indicator = numbers->AddComponent<DamageIndicator>();
    indicator->moveCurve = Curve::Linear(0, 0, 1, 50);
    indicator->scaleCurve = Curve::Linear(0, 1, 1, 0);
    Step();  // wake everything, build the number pool
  }

  void TearDown() override {
    world->UnloadScene();
    world.reset();
    std::filesystem::remove_all(DataDir());
  }

  static std::string DataDir() {
    return (std::filesystem::temp_directory_path() / ("swarmfall_horde_fixture_" + std::to_string(::getpid()))).string();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(kFrame);
  }
  void StepSeconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }

  // One enemy of the inline template in a one-enemy pool, alive at `where`.
  Enemy* SpawnEnemy(Vector3 where, const std::string& json = EnemyJson()) {
    pool = std::make_unique<EnemyTypeClass>();
    pool->n = pool->prefName = "Enemy1";
    pool->max = 1;
    Enemy* e = CreateEnemy(*world, Reader(json), nullptr);
    e->Init(pool.get());
    pool->availableEnemies.push_back(e);
    Enemy* got = pool->GetEnemy();
    got->tr->SetPosition(where);
    got->Activate();
    return got;
  }

  std::unique_ptr<World> world;
  GameManager* gm = nullptr;
  Player* player = nullptr;
  DamageIndicator* indicator = nullptr;
  HitSources* routing = nullptr;  ///< the scene's damage-routing table
  std::unique_ptr<EnemyTypeClass> pool;
};

}  // namespace horde_test
