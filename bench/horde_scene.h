#pragma once
// A level scene at horde scale for the benchmarks: 1,000 living enemies of
// five kinds (or as many as asked) chasing a player at the origin, the spawn
// director refilling the horde from its pools, gems, damage numbers and the
// routing table. With `engineSystems` it has physics and navigation over a
// large ground.
#include <memory>
#include <string>

#include "app/allocation_counter.h"
#include "encounters/damageable.h"
#include "encounters/enemy.h"
#include "encounters/experience.h"
#include "encounters/hit_sources.h"
#include "encounters/hit_stats.h"
#include "encounters/horde_acts.h"
#include "encounters/spawn_manager.h"
#include "platform/navigation/nav_surface.h"
#include "platform/navigation/navigation_system.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/random/random.h"
#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/setup/engine_setup.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "world/damage_indicator.h"


namespace horde_bench {

using namespace platform;
using namespace swarmfall;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kAlive = 1000;

// Five types, each with a near window (navigation) and a far one (slide);
// the pools hold the living horde and the ~200 that are dying at any time.
inline std::string Timetable(int alive) {
  std::string s = R"({"finishAt": 900, "enemies": [)";
  for (int i = 1; i <= 5; ++i) {
    s += R"({"type": "Enemy)" + std::to_string(i) + R"(", "max": )" + std::to_string((alive + 200) / 5) + R"(, "lifeTimes": [
      {"lifeStart": 0, "lifeEnd": 900, "spawnTime": 0.05, "spawnRadius": 22},
      {"lifeStart": 0, "lifeEnd": 900, "spawnTime": 0.05, "spawnRadius": 45}]})";
    if (i < 5) s += ",";
  }
  return s + "]}";
}

inline ContentReader Reader(const std::string& text) {
  auto doc = std::make_shared<Json>(Json::parse(text));
  const Json* node = doc.get();
  return ContentReader(doc, node, "bench.json", "");
}

// A stand-in roster for the routing reads: a kunai and a force field of one
// damage and period, and a damage module.
struct StandInRoster : HitStats {
  int weaponDamage = 25;
  float weaponCooldown = 0.5f;
  int damageBonus = 10;
  static bool Armed(HitSources::Source s) { return s == HitSources::Source::Kunai || s == HitSources::Source::Sumo; }
  int WeaponDamage(HitSources::Source s) const override { return Armed(s) ? weaponDamage : 0; }
  float WeaponPeriod(HitSources::Source s) const override { return Armed(s) ? weaponCooldown : 0.0f; }
  int DamageBonusPercent() const override { return damageBonus; }
  void MissileStruck(GameObject&, float) override {}
  void RocketStruck(GameObject&, Vector3) override {}
};

struct HordeScene {
  World world;
  StandInRoster roster;
  GameManager* gm = nullptr;
  Player* player = nullptr;
  SpawnManager* director = nullptr;
  int alive = kAlive;  ///< the horde's size, kept up by the director

  ~HordeScene() {
    if (HitStats::scr == &roster) HitStats::scr = nullptr;
  }

  explicit HordeScene(bool engineSystems, int aliveEnemies = kAlive) : alive(aliveEnemies) {
    EngineSetup setup;
    setup.seed = 3;
    setup.contentDir = SWARMFALL_CONTENT_DIR;
    setup.systems = engineSystems;
    setup.Apply(world);
    Log::SetMinimum(LogLevel::Warning);  // the player logs its health on every strike
    if (engineSystems) {
      world.CreateObject("Ground")->AddComponent<NavSurface>()->Build(Vector3{}, 600.0f, 600.0f);
      Physics::IgnoreLayerCollision(8, 8);
      Physics::IgnoreLayerCollision(10, 10);
      Physics::IgnoreLayerCollision(10, 8);
    }
    world.CreateObject("HitSources")->AddComponent<HitSources>();
    HitStats::scr = &roster;

    gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
    gm->SetEnabled(false);  // the bench drives the clock; no start-up sequence
    gm->isGameStarted = true;
    HordeActs::Connect(*gm);
    gm->damageableMask = 1u << 8;
    gm->xPCurve1 = Curve::Constant(1.0e9f);  // no level-up pauses the run
    gm->activeXP = world.CreateObject("ActiveXP")->tr();
    gm->deactiveXP = world.CreateObject("DeactiveXP")->tr();
    gm->experienceTemplate = Experience::Build(world, nullptr, false);
    gm->experienceTemplate->gameObject()->layer = 10;
    for (int i = 0; i < alive * 8 / 5; ++i)
      gm->deactiveXPList.push_back(Experience::CreateCopy(world, gm->experienceTemplate, gm->deactiveXP));

    GameObject* p = world.CreateObject("Player");
    p->tag = "Player";
    player = p->AddComponent<Player>();
    player->tr = p->tr();
    player->health = 1 << 30;
    player->playerModels.push_back({});
    auto* range = p->AddComponent<SphereCollider>();
    range->isTrigger = true;
    player->collectRange = range;
    player->Init();

    GameObject* numbers = world.CreateObject("DamageNumbers");
    numbers->AddComponent<Canvas>();
    numbers->AddComponent<UIRect>()->Stretch();
    auto* indicator = numbers->AddComponent<DamageIndicator>();
    indicator->count = 40;
    indicator->moveCurve = Curve::Smooth({{0, 0}, {0.35f, 46}, {1, 70}});
    indicator->scaleCurve = Curve::Smooth({{0, 0.6f}, {0.15f, 1.25f}, {1, 0}});
    indicator->speed = 1.6f;

    director = world.CreateObject("Level")->AddComponent<SpawnManager>();
    director->Configure(Reader(Timetable(alive)));
    Step();  // pools, first schedule check
    // Fill up to the horde size, then let the pools, lists and schedulers settle.
    while (static_cast<int>(gm->aliveEnemies.size()) < alive) Step();
    for (int i = 0; i < 600; ++i) Frame();
  }

  void Step() {
    gm->gameTime += kFrame;
    world.Step(kFrame);
  }

  // One frame of play: one kill while the horde is at full size (a gem
  // drops and later flies in, a number shows); the director refills the
  // horde from what its pools hold (1,200 in all at 1,000 alive, ~180 of
  // them dying).
  void Frame() {
    const bool full = static_cast<int>(gm->aliveEnemies.size()) >= alive;
    if (full) gm->aliveEnemies.front()->damageableComponent()->GetDamage(100000, false, HitSources::Source::Kunai);
    // A steady pickup, as the magnet would do, so the gem pool keeps turning over.
    if (!gm->activeXPList.empty()) gm->activeXPList.front()->Collect();
    Step();
  }
};


}  // namespace horde_bench
