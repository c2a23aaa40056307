/*
 * Marks a boss arena on the ground with a pulsing spot and a tinted outline. Build creates the
 * shapes once under two inactive groups; the four-argument Show then places the marker, fits the
 * outline to the arena and turns the groups on, and Show(false) turns them off. Square and ring
 * arenas share one set of shapes, so each Show has to switch the unused ones off as well as the
 * needed ones on.
 */
#include "encounters/boss_spawn_point.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "encounters/boss.h"
#include "platform/render/visual.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

using namespace platform;

namespace swarmfall {

namespace {

constexpr float kLift = 0.03f;       ///< units above the ground tiles
constexpr float kBandShare = 0.1f;   ///< the band's width as a share of the arena's size
constexpr float kSpotSize = 4.0f;    ///< units across the spot under the boss

Visual* Flat(World& world, Transform* parent, const char* name, Shape shape, Color c, int order) {
  GameObject* go = world.CreateObject(name, parent);
  auto* v = go->AddComponent<Visual>();
  v->shape = shape;
  v->color = c;
  v->alpha = c.a;
  v->unlit = true;
  v->castShadow = false;
  // The shapes share one height, so this order decides which covers which: floor 2, band and edges
  // 3, glow 4, rim 5.
  v->layerOrder = order;
  // Lifted off the ground so that the two surfaces don't flicker through each other.
  v->offset = Vector3(0, kLift, 0);
  return v;
}

}  // namespace

BossSpawnPoint::BossSpawnPoint() { scr = this; }

void BossSpawnPoint::OnDestroy() {
  // A newer marker may have taken over scr by now; destroying the older one must not clear it.
  if (scr == this) scr = nullptr;
}

void BossSpawnPoint::Show(bool b, Vector3 pos, int arenaSize, int arenaType) {
  if (!b) {
    Show(false);
    return;
  }
  tr->SetPosition(pos);
  // The sine starts from zero, so each showing begins its pulse close to scale 1.
  pulse_ = 0.0f;
  if (spawnPoint) spawnPoint->SetActive(true);
  if (arena) arena->SetActive(true);
  const float size = static_cast<float>(arenaSize);
  const float band = size * kBandShare;
  const bool ring = arenaType == static_cast<int>(Boss::ArenaTypes::Circle);
  if (arenaRect1) {
    arenaRect1->shape = ring ? Shape::Disc : Shape::Quad;
    arenaRect1->size = Vector3(size, 1.0f, size);
  }
  if (arenaRect2) {
    // The ring shape's hole is 80 % of its width: a band a tenth of the arena wide.
    arenaRect2->size = Vector3(size, 1.0f, size);
    arenaRect2->gameObject()->SetActive(ring);
  }
  // Distance from the middle to a strip's centre line. For an arena of 20 the band is 2 and half
  // is 10 - 1 = 9, so a strip's outer side falls on the arena's edge at 10.
  const float half = size * 0.5f - band * 0.5f;
  const Vector3 places[4] = {{-half, 0, 0}, {half, 0, 0}, {0, 0, -half}, {0, 0, half}};
  for (int i = 0; i < 4; ++i) {
    Visual* edge = edges[i];
    if (!edge) continue;
    edge->gameObject()->SetActive(!ring);
    edge->gameObject()->tr()->localPosition = places[i];
    // The first two strips run the full length and the other two fit between them: 2 by 20 and 16
    // by 2 for an arena of 20. Overlapping corners would show darker, as the strips are
    // translucent.
    edge->size = i < 2 ? Vector3(band, 1.0f, size) : Vector3(size - 2.0f * band, 1.0f, band);
  }
}

void BossSpawnPoint::Show(bool b) {
  if (b) return;  // showing needs a place and a size
  if (spawnPoint) spawnPoint->SetActive(false);
  if (arena) arena->SetActive(false);
}

void BossSpawnPoint::Update() {
  if (!spawnPoint || !spawnPoint->activeSelf()) return;
  pulse_ += Time::deltaTime();
  // Swings between 0.88 and 1.12 about every 1.57 s (2π / 4), so the spot of 4 units measures 3.52
  // to 4.48 across.
  const float s = 1.0f + 0.12f * platform::Mathf::Sin(pulse_ * 4.0f);
  spawnPoint->tr()->localScale = Vector3(s, 1.0f, s);
}

BossSpawnPoint* BossSpawnPoint::Build(World& world) {
  GameObject* go = world.CreateObject("BossSpawnPoint");
  auto* point = go->AddComponent<BossSpawnPoint>();
  point->tr = go->tr();
  // The groups start inactive while the root stays active, since Update runs on the root.
  GameObject* spot = world.CreateObject("SpawnPoint", go->tr(), false);
  Visual* glow = Flat(world, spot->tr(), "Glow", Shape::Disc, Color{0.95f, 0.2f, 0.25f, 0.35f}, 4);
  glow->size = Vector3(kSpotSize, 1.0f, kSpotSize);
  Visual* rim = Flat(world, spot->tr(), "Rim", Shape::Ring, Color{1.0f, 0.35f, 0.3f, 0.9f}, 5);
  rim->size = Vector3(kSpotSize, 1.0f, kSpotSize);
  point->spawnPoint = spot;
  GameObject* outline = world.CreateObject("Arena", go->tr(), false);
  point->arena = outline;
  // Floor, band and edges get no size here; the four-argument Show sets it from the arena.
  point->arenaRect1 = Flat(world, outline->tr(), "Floor", Shape::Quad, Color{0.45f, 0.05f, 0.12f, 0.22f}, 2);
  point->arenaRect2 = Flat(world, outline->tr(), "Band", Shape::Ring, Color{0.95f, 0.2f, 0.22f, 0.45f}, 3);
  for (Visual*& edge : point->edges)
    edge = Flat(world, outline->tr(), "Edge", Shape::Quad, Color{0.95f, 0.2f, 0.22f, 0.45f}, 3);
  return point;
}

}  // namespace swarmfall
