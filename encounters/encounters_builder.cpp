#include "encounters/encounters_builder.h"

#include <cstdint>

#include "encounters/boss_spawn_point.h"
#include "encounters/chest.h"
#include "encounters/collectable_bomb.h"
#include "encounters/collectable_health.h"
#include "encounters/collectable_magnet.h"
#include "encounters/experience.h"
#include "encounters/hit_sources.h"
#include "encounters/horde_acts.h"
#include "encounters/spawn_manager.h"
#include "encounters/throwable.h"
#include "encounters/wall.h"
#include "platform/camera/virtual_camera.h"
#include "platform/physics/physics.h"
#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "session/game_manager.h"
#include "session/level_spawn_manager.h"
#include "world/damage_indicator.h"
#include "world/damage_text_script.h"

using namespace platform;

namespace swarmfall {

namespace {

// The damage-number pool is built before play: a size far above any level's
// need is a typo that would take the machine's memory, not a design.
constexpr int kMaxDamageNumbers = 1000;

int FirstLayer(std::uint32_t mask, int fallback) {
  for (int i = 0; i < 32; ++i)
    if ((mask >> i) & 1u) return i;
  return fallback;
}

// Enemies crowd and gems pile up: neither needs to hear about its own kind,
// gems care only for the player's pickup volume, and neither has anything to
// do with the ground tile it stands on (that would be a contact per enemy and
// gem for the whole run; the ground is found by queries, which ignore this).
void SeparateLayers(int damageableLayer, int gemLayer, int groundLayer) {
  Physics::IgnoreLayerCollision(damageableLayer, damageableLayer);
  Physics::IgnoreLayerCollision(gemLayer, gemLayer);
  Physics::IgnoreLayerCollision(gemLayer, damageableLayer);
  Physics::IgnoreLayerCollision(damageableLayer, groundLayer);
  Physics::IgnoreLayerCollision(gemLayer, groundLayer);
}

void BuildGems(World& world, GameManager& gm, const ContentReader& pools) {
  const int poolSize = pools.IntIn("gemPool", 0, Experience::kMaxLyingPool);
  const int gemLayer = pools.IntIn("gemLayer", 0, 31);
  const float radius = pools.FloatIn("gemPickupRadius", 0.01f, 100.0f);

  SeparateLayers(FirstLayer(gm.damageableMask, 8), gemLayer, FirstLayer(gm.groundMask, 9));
  if (!gm.activeXP) gm.activeXP = world.CreateObject("ActiveXP")->tr();
  if (!gm.deactiveXP) gm.deactiveXP = world.CreateObject("DeactiveXP")->tr();
  if (!gm.experienceTemplate) {
    Experience* templ = Experience::Build(world, nullptr, false);
    templ->gameObject()->name = "ExperienceTemplate";
    templ->gameObject()->layer = gemLayer;
    for (GameObject* look : templ->xpList) look->layer = gemLayer;
    templ->pickupRadius = radius;
    gm.experienceTemplate = templ;
  }
  // The level's director adds one gem per enemy it pools (SpawnManager::SpawnEnemys).
  Experience::FillPool(world, gm, static_cast<std::size_t>(poolSize));
}

int ReadLayer(const ContentReader& pools, const char* key) {
  const int layer = pools.Int(key);
  if (layer < 0 || layer > 31) pools.Fail(key, "a layer 0..31");
  return layer;
}

}  // namespace

// The templates the boss and crate pools copy: projectile, wall block, chest
// and the three pickups, each on its own layer so that it hears only what it
// must (walls and projectiles each other and the player; pickups the player).
void BuildEncounterTemplates(World& world, GameManager& gm, const ContentReader& pools) {
  const int damageable = FirstLayer(gm.damageableMask, 8);
  const int gems = ReadLayer(pools, "gemLayer");
  const int walls = ReadLayer(pools, "wallLayer");
  const int throwables = ReadLayer(pools, "throwableLayer");
  const int pickups = ReadLayer(pools, "pickupLayer");
  for (int layer : {walls, throwables, pickups}) {
    Physics::IgnoreLayerCollision(layer, damageable);
    Physics::IgnoreLayerCollision(layer, gems);
  }
  Physics::IgnoreLayerCollision(walls, walls);
  Physics::IgnoreLayerCollision(walls, pickups);
  // Nothing on a wall block or a ground tile listens for contacts: the pairs
  // of an arena's walls with the tiles they stand on were work for nobody.
  Physics::IgnoreLayerCollision(walls, FirstLayer(gm.groundMask, 9));
  Physics::IgnoreLayerCollision(throwables, throwables);
  Physics::IgnoreLayerCollision(throwables, pickups);
  Physics::IgnoreLayerCollision(pickups, pickups);

  GameObject* templates = world.CreateObject("EncounterTemplates", nullptr, false);
  Transform* under = templates->tr();
  auto place = [](Component* c, const char* name, int layer) {
    c->gameObject()->name = name;
    c->gameObject()->layer = layer;
  };
  Throwable* throwable = Throwable::Build(world, under, nullptr);
  throwable->radius = pools.FloatIn("throwableRadius", 0.01f, 100.0f);
  place(throwable, "ThrowableTemplate", throwables);
  gm.throwableTemplate = throwable;
  Wall* wall = Wall::Build(world, under, nullptr);
  place(wall, "WallTemplate", walls);
  gm.wallTemplate = wall;
  Chest* chest = Chest::Build(world, under, nullptr);
  place(chest, "ChestTemplate", pickups);
  gm.chestTemplate = chest;
  CollectableMagnet* magnet = CollectableMagnet::Build(world, under, nullptr);
  place(magnet, "CollectableMagnetTemplate", pickups);
  gm.collectableMagnetTemplate = magnet;
  CollectableHealth* health = CollectableHealth::Build(world, under, nullptr);
  place(health, "CollectableHealthTemplate", pickups);
  gm.collectableHealthTemplate = health;
  CollectableBomb* bomb = CollectableBomb::Build(world, under, nullptr);
  place(bomb, "CollectableBombTemplate", pickups);
  bomb->bombRange = pools.Vec3("bombRange");
  // The blast is a box query: its half-sizes size the cells it walks.
  auto halfSize = [](float v) { return v > 0.0f && v <= 100.0f; };
  if (!(halfSize(bomb->bombRange.x) && halfSize(bomb->bombRange.y) && halfSize(bomb->bombRange.z)))
    pools.Fail("bombRange", "three half-sizes above 0 and at most 100");
  gm.collectableBombTemplate = bomb;
  // The boss view frames the whole arena: it follows the arena's marker, which
  // stands at the arena's middle while a fight runs.
  BossSpawnPoint* marker = BossSpawnPoint::Build(world);
  if (gm.bossCam) gm.bossCam->follow = marker->tr;
}

namespace {

void BuildDamageNumbers(World& world, const ContentReader& numbers) {
  GameObject* go = world.CreateObject("DamageNumbers");
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortOrder = 1;  // over the world, under the HUD panels
  go->AddComponent<UIRect>()->Stretch();
  auto* indicator = go->AddComponent<DamageIndicator>();
  const int count = numbers.IntIn("count", 1, kMaxDamageNumbers);
  indicator->count = static_cast<std::uint32_t>(count);
  indicator->speed = numbers.Float("speed");
  if (!(indicator->speed > 0.0f)) numbers.Fail("speed", "curve time per second > 0");
  indicator->moveCurve = numbers.CurveOf("moveCurve");
  indicator->scaleCurve = numbers.CurveOf("scaleCurve");
  if (indicator->moveCurve.empty()) numbers.Fail("moveCurve", "at least one key");
  if (indicator->scaleCurve.empty()) numbers.Fail("scaleCurve", "at least one key");
  for (int i = 0; i <= static_cast<int>(DamageIndicator::ColorType::Purple); ++i) {
    const auto type = static_cast<DamageIndicator::ColorType>(i);
    indicator->colors.push_back({DamageIndicator::ColorTypeName(type), type, Color::white()});
  }
  // The display template: a hidden display whose look the pool copies.
  DamageTextScript* templ = DamageTextScript::Build(world, go->tr(), nullptr);
  if (numbers.Has("fontSize")) templ->fontSize = numbers.FloatIn("fontSize", 1.0f, 500.0f);
  templ->gameObject()->name = "DamageTextTemplate";
  indicator->prefText = templ;
}

}  // namespace

void BuildEncounters(World& world) {
  world.CreateObject("HitSources")->AddComponent<HitSources>();
  // The session's level selection and controller reach the encounters through these two.
  if (LevelSpawnManager* levels = LevelSpawnManager::scr) levels->makeDirector = &SpawnManager::AddTo;
  if (GameManager* gm = GameManager::instance) {
    HordeActs::Connect(*gm);
    const ContentReader pools = Resources::Load("Encounters/Pools");
    BuildGems(world, *gm, pools);
    BuildEncounterTemplates(world, *gm, pools);
  }
  BuildDamageNumbers(world, Resources::Load("World/DamageNumbers"));
}

}  // namespace swarmfall
