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

// A few worn patches, so that movement over the ground reads on screen.
void AddMarks(World& world, Transform* parent, float size, Color mark) {
  static const float kSpots[][3] = {{-0.3f, -0.25f, 0.16f}, {0.22f, 0.3f, 0.1f}, {0.35f, -0.35f, 0.07f},
                                    {-0.15f, 0.1f, 0.05f},  {0.05f, -0.05f, 0.12f}};
  for (const auto& s : kSpots) {
    GameObject* m = world.CreateObject("Mark", parent);
    m->tr()->localPosition = Vector3{s[0] * size, 0.01f, s[1] * size};
    auto* v = m->AddComponent<Visual>();
    v->shape = Shape::Cube;
    v->size = Vector3{s[2] * size, 0.02f, s[2] * size};
    v->color = mark;
    v->castShadow = false;
    v->unlit = true;
    v->layerOrder = 1;
  }
}

GameObject* BuildLook(World& world, Transform* parent, const char* name, float size, const Look& look) {
  GameObject* g = world.CreateObject(name, parent);
  auto* v = g->AddComponent<Visual>();
  v->shape = Shape::Cube;
  v->size = Vector3{size, 0.2f, size};
  v->offset = Vector3{0, -0.1f, 0};
  v->color = look.color;
  v->castShadow = false;
  AddMarks(world, g->tr(), size, look.mark);
  return g;
}

}  // namespace

void GroundBuilder::Load(const ContentReader& in, TerrainManager& terrain) {
  terrain.chuncksCountX = in.Int("chuncksCountX");
  if (terrain.chuncksCountX < 1) in.Fail("chuncksCountX", "at least 1 tile");
  terrain.chuncksCountZ = in.Int("chuncksCountZ");
  if (terrain.chuncksCountZ < 1) in.Fail("chuncksCountZ", "at least 1 tile");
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
