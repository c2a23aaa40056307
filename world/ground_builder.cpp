#include "world/ground_builder.h"

#include "platform/physics/box_collider.h"
#include "platform/render/visual.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "world/chunk.h"
#include "world/terrain_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

struct Look {
  Color color;
  Color mark;
};

Look ReadLook(const ContentReader& in, const char* key) {
  ContentReader look = in.Object(key);
  return Look{look.Colour("color"), look.Colour("markColor")};
}

// One look of a tile: a 4 x 4 checker of bevelled ground squares in two
// close shades, so that movement over the endless ground reads on screen.
GameObject* BuildLook(World& world, Transform* parent, const char* name, float size, const Look& look) {
  constexpr int kCells = 4;
  GameObject* g = world.CreateObject(name, parent);
  const float cell = size / kCells;
  for (int i = 0; i < kCells; ++i) {
    for (int j = 0; j < kCells; ++j) {
      GameObject* c = world.CreateObject("Cell", g->tr());
      c->tr()->localPosition = Vector3{(i + 0.5f) * cell - size * 0.5f, 0.0f, (j + 0.5f) * cell - size * 0.5f};
      auto* v = c->AddComponent<Visual>();
      v->shape = Shape::Quad;
      v->size = Vector3{cell, 1.0f, cell};
      v->color = (i + j) % 2 == 0 ? look.color : look.mark;
      v->castShadow = false;
    }
  }
  return g;
}

}  // namespace

void GroundBuilder::Load(const ContentReader& in, TerrainManager& terrain) {
  // Every tile is built before play, each of a few dozen objects.
  constexpr int kMaxTilesPerSide = 32;
  terrain.chuncksCountX = in.IntIn("chuncksCountX", 1, kMaxTilesPerSide);
  terrain.chuncksCountZ = in.IntIn("chuncksCountZ", 1, kMaxTilesPerSide);
  terrain.chunckSize = in.Float("chunckSize");
  if (!(terrain.chunckSize > 0.0f)) in.Fail("chunckSize", "a tile size above 0");
}

TerrainManager* GroundBuilder::Build(World& world, Transform* target, int groundLayer) {
  ContentReader in = Resources::Load("World/Terrain");
  const Look look1 = ReadLook(in, "ground1");
  const Look look2 = ReadLook(in, "ground2");
  GameObject* root = world.CreateObject("Terrain", nullptr, false);
  auto* terrain = root->AddComponent<TerrainManager>();
  Load(in, *terrain);
  terrain->target = target;
  terrain->navSurface = root->AddComponent<NavSurface>();
  const float size = terrain->chunckSize;
  terrain->prefChunck = [look1, look2, size, groundLayer](World& w, Transform* parent) {
    GameObject* go = w.CreateObject("Chunk", parent);
    go->layer = groundLayer;
    auto* chunk = go->AddComponent<Chunk>();
    chunk->tr = go->tr();
    auto* box = go->AddComponent<BoxCollider>();
    box->size = Vector3{size, 0.2f, size};
    box->center = Vector3{0, -0.1f, 0};
    chunk->ground1 = BuildLook(w, go->tr(), "Ground1", size, look1);
    chunk->ground2 = BuildLook(w, go->tr(), "Ground2", size, look2);
    return chunk;
  };
  root->SetActive(true);
  return terrain;
}

}  // namespace swarmfall
