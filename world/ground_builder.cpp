/*
 * Reads the terrain content and assembles a TerrainManager with its target, looks, navigation
 * surface and a factory for single tiles. Build makes no tile itself: it stores prefChunck, which
 * creates a chunk with a collider and a grid of quads when called. Load fills only the tile counts
 * and tile size, and has to run before the factory captures that size.
 */
#include "world/ground_builder.h"

#include <string>

#include "platform/physics/box_collider.h"
#include "platform/render/visual.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "world/chunk.h"
#include "world/terrain_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

GroundLook ReadLook(const ContentReader& in, const std::string& key) {
  ContentReader look = in.Object(key);
  return GroundLook{look.Colour("color"), look.Colour("markColor")};
}

// The body of a tile: a 4 x 4 checker of ground squares in two close shades
// (the level's look), so that movement over the endless ground reads on screen.
void BuildCells(World& world, Chunk& chunk, float size) {
  constexpr int kCells = 4;
  GameObject* g = world.CreateObject("Ground", chunk.tr);
  const float cell = size / kCells;
  chunk.cellsPerRow = kCells;
  for (int i = 0; i < kCells; ++i) {
    for (int j = 0; j < kCells; ++j) {
      GameObject* c = world.CreateObject("Cell", g->tr());
      // Centres the grid on the tile: for size 8 a cell is 2 wide and the cell centres run -3, -1,
      // 1, 3 on both x and z.
      c->tr()->localPosition = Vector3{(i + 0.5f) * cell - size * 0.5f, 0.0f, (j + 0.5f) * cell - size * 0.5f};
      auto* v = c->AddComponent<Visual>();
      v->shape = Shape::Quad;
      v->size = Vector3{cell, 1.0f, cell};
      v->castShadow = false;
      chunk.cells.push_back(v);
    }
  }
}

}  // namespace

void GroundBuilder::Load(const ContentReader& in, TerrainManager& terrain) {
  // Every tile is built before play, each of a few dozen objects.
  constexpr int kMaxTilesPerSide = 32;
  terrain.chuncksCountX = in.IntIn("chuncksCountX", 1, kMaxTilesPerSide);
  terrain.chuncksCountZ = in.IntIn("chuncksCountZ", 1, kMaxTilesPerSide);
  terrain.chunckSize = in.FloatIn("chunckSize", 0.1f, 1000.0f);
}

TerrainManager* GroundBuilder::Build(World& world, Transform* target, int groundLayer) {
  ContentReader in = Resources::Load("World/Terrain");
  GameObject* root = world.CreateObject("Terrain", nullptr, false);
  auto* terrain = root->AddComponent<TerrainManager>();
  Load(in, *terrain);
  terrain->looks.clear();
  for (int n = 1; n <= Chunk::kLooks; ++n) terrain->looks.push_back(ReadLook(in, "ground" + std::to_string(n)));
  // The factory keeps this pointer and hands it to each chunk, so chunks read the manager's own
  // list and need the manager to outlive that use.
  const std::vector<GroundLook>* looks = &terrain->looks;
  terrain->target = target;
  terrain->navSurface = root->AddComponent<NavSurface>();
  const float size = terrain->chunckSize;
  terrain->prefChunck = [looks, size, groundLayer](World& w, Transform* parent) {
    GameObject* go = w.CreateObject("Chunk", parent);
    go->layer = groundLayer;
    auto* chunk = go->AddComponent<Chunk>();
    chunk->tr = go->tr();
    auto* box = go->AddComponent<BoxCollider>();
    box->size = Vector3{size, 0.2f, size};
    // Lowering the box by half its 0.2 height puts its top at y = 0, level with the quads.
    box->center = Vector3{0, -0.1f, 0};
    chunk->looks = looks;
    BuildCells(w, *chunk, size);
    return chunk;
  };
  // Activation comes last, once the target, looks, navigation surface and factory are in place.
  root->SetActive(true);
  return terrain;
}

}  // namespace swarmfall
