#pragma once
// The endless ground: a fixed grid of tiles kept centred on the tile the
// player stands in. Crossing into another tile moves the whole grid and
// updates the navigation surface tile by tile; nothing is created or freed
// after the start.
//
// Tile index along an axis is trunc(position / chunckSize), so index 0 spans
// -chunckSize..+chunckSize (twice as wide as the others):
//   x = 19 -> 21 (size 20): index 0 -> 1, the grid moves
//   x =  1 -> -1:           index 0 -> 0, it stays
//   x = -19 -> -21:         index 0 -> -1, it moves
#include <functional>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/navigation/nav_surface.h"
#include "platform/scene/component.h"
#include "world/chunk.h"

namespace platform {
class Transform;
class World;
}  // namespace platform

namespace swarmfall {

class TerrainManager : public platform::Component {
 public:
  // A tile template: builds one tile under `parent` (the engine copies no objects).
  using ChunkTemplate = std::function<Chunk*(platform::World& world, platform::Transform* parent)>;

  static inline TerrainManager* scr = nullptr;  ///< set in the constructor

  int groundType = 0;                     ///< look of every tile in this level, 0..Chunk::kLooks-1
  std::vector<GroundLook> looks;          ///< the looks' colours, by number (World/Terrain)
  platform::Transform* target = nullptr;  ///< what the grid follows: the player
  int chuncksCountX = 5;  ///< tiles along world x, >= 1
  int chuncksCountZ = 5;  ///< tiles along world z, >= 1

 private:
  int chunckCount = 0;  ///< chuncksCountX * chuncksCountZ

 public:
  float chunckSize = 20.0f;  ///< world units, edge of one square tile, > 0
  ChunkTemplate prefChunck;

 private:
  std::vector<Chunk*> chuncks;  ///< tile i: column i mod countX, row i div countX

 public:
  platform::NavSurface* navSurface = nullptr;

 private:
  Chunk* spawnedChunk = nullptr;  ///< the tile created last
  int playerChunckX = 0, playerChunckZ = 0;
  int preChunckX = 0, preChunckZ = 0;
  platform::Vector3 chunckPosition{};        ///< offset of the tile being placed from the grid centre
  platform::Vector3 playerChunckPosition{};  ///< world position of the grid centre
  std::vector<platform::NavSurface::Tile> meshData;  ///< the surface's tiles, kept for updates
  bool built = false;  ///< the first full navigation build is done

 public:
  TerrainManager();

  // Tile index of a world coordinate along one axis (trunc toward zero).
  static int TileIndex(float coordinate, float chunckSize);
  // Offset of column (or row) `i` of `count` from the grid centre, in tile sizes.
  static float TileOffset(int i, int count);

  // The level's look, for tiles made later and those already made.
  void SetGroundType(int type);

  int tileCount() const { return chunckCount; }
  Chunk* tile(int i) const { return chuncks[static_cast<std::size_t>(i)]; }
  int centreX() const { return playerChunckX; }
  int centreZ() const { return playerChunckZ; }
  int recentres() const { return recentres_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CheckTile();
  void Place(bool update);
  int recentres_ = 0;  ///< grid moves since the start
};

}  // namespace swarmfall
