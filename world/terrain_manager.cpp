/*
 * Keeps a fixed set of ground tiles centred on the target's tile. Start makes the tiles, places
 * them and builds the navigation surface once; after that Update calls CheckTile, which calls
 * Place only when the tile index has changed. Index i means the same tile in chuncks, meshData and
 * the navigation surface, so their order must stay matched.
 */
#include "world/terrain_manager.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

using namespace platform;

namespace swarmfall {

TerrainManager::TerrainManager() { scr = this; }

void TerrainManager::OnDestroy() {
  if (scr == this) scr = nullptr;
}

int TerrainManager::TileIndex(float coordinate, float size) { return static_cast<int>(std::trunc(coordinate / size)); }

// Centres the grid on zero: 5 tiles give -2 to 2, while 4 give -1.5 to 1.5, which puts the centre
// on a tile edge.
float TerrainManager::TileOffset(int i, int count) { return static_cast<float>(i) - (static_cast<float>(count) * 0.5f - 0.5f); }

void TerrainManager::SetGroundType(int type) {
  groundType = type;
  for (Chunk* c : chuncks) c->ChangeType(type);
}

// The tiles are made once; the grid is then only moved.
void TerrainManager::Start() {
  chunckCount = chuncksCountX * chuncksCountZ;
  chuncks.clear();
  chuncks.reserve(static_cast<std::size_t>(chunckCount));
  for (int i = 0; i < chunckCount && prefChunck; ++i) {
    spawnedChunk = prefChunck(*world(), transform());
    if (!spawnedChunk) break;
    chuncks.push_back(spawnedChunk);
    spawnedChunk->ChangeType(groundType);
  }
  // The template may be missing or return null, so the count drops to the tiles that really exist
  // before anything loops over it.
  chunckCount = static_cast<int>(chuncks.size());
  // A player starting outside the origin tile is simply placed for here: the
  // first full build below covers wherever the grid ends up.
  CheckTile();
  // Must come before the loop below, which reads the tiles' positions; passing false leaves the
  // still empty meshData alone.
  Place(false);
  meshData.assign(static_cast<std::size_t>(chunckCount), NavSurface::Tile{});
  for (int i = 0; i < chunckCount; ++i) {
    NavSurface::Tile& t = meshData[static_cast<std::size_t>(i)];
    t.center = chuncks[static_cast<std::size_t>(i)]->tr->position();
    t.sizeX = t.sizeZ = chunckSize;
  }
  if (navSurface) navSurface->Build(meshData);
  built = true;
}

void TerrainManager::Update() { CheckTile(); }

void TerrainManager::CheckTile() {
  if (!target || chunckSize <= 0.0f) return;
  preChunckX = playerChunckX;
  preChunckZ = playerChunckZ;
  Vector3 p = target->position();
  playerChunckX = TileIndex(p.x, chunckSize);
  playerChunckZ = TileIndex(p.z, chunckSize);
  // Until built is set only the indices are refreshed, and Start does the placing itself. A jump
  // across several tiles costs one move, as Place works from the new index directly.
  if (built && (playerChunckX != preChunckX || playerChunckZ != preChunckZ)) Place(true);
}

void TerrainManager::Place(bool update) {
  if (update) ++recentres_;
  playerChunckPosition = Vector3{chunckSize * static_cast<float>(playerChunckX), 0.0f,
                                 chunckSize * static_cast<float>(playerChunckZ)};
  for (int i = 0; i < chunckCount; ++i) {
    const int c = i % chuncksCountX;
    const int r = i / chuncksCountX;
    // With 5 columns of size 20, tile 7 is column 2, row 1, so its offset is x 0, z -20; a player
    // in tile (1, 0) puts it at (20, 0, -20).
    chunckPosition = Vector3{chunckSize * TileOffset(c, chuncksCountX), 0.0f, chunckSize * TileOffset(r, chuncksCountZ)};
    Vector3 at = chunckPosition + playerChunckPosition;
    chuncks[static_cast<std::size_t>(i)]->tr->SetPosition(at);
    // One tile write each: the surface is updated, not rebuilt.
    if (update && navSurface) {
      meshData[static_cast<std::size_t>(i)].center = at;
      navSurface->UpdateTile(i, at);
    }
  }
}

}  // namespace swarmfall
