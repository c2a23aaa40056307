#pragma once
// Builds the endless ground of the game scene from "World/Terrain": the tile
// grid with its ground looks, the navigation surface over it and the ground
// collider layer that pickups land on.
//   chuncksCountX, chuncksCountZ: int >= 1; chunckSize: > 0
//   ground1 .. ground10: {"color", "markColor"}, the looks "Ground1" .. "Ground10"
#include <cstdint>

namespace platform {
class World;
class Transform;
class ContentReader;
}  // namespace platform

namespace swarmfall {

class TerrainManager;

struct GroundBuilder {
  static TerrainManager* Build(platform::World& world, platform::Transform* target, int groundLayer);
  static void Load(const platform::ContentReader& in, TerrainManager& terrain);
};

}  // namespace swarmfall
