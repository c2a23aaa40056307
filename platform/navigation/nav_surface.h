#pragma once
// The walkable area agents move on: a set of flat rectangular tiles.
//
// The ground is flat and endless, so instead of a polygon mesh the surface is
// a record of the ground tiles: built once in full, then updated tile by tile
// as the ground grid recentres (a moved tile is one write, no rebuild).
// A point is on the surface when it lies over a walkable tile and within
// `heightTolerance` of its height.
//
// The surface registers with the world's NavigationSystem while enabled on an
// active object.
#include <cmath>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {

class NavigationSystem;

class NavSurface : public Component {
 public:
  struct Tile {
    Vector3 center{};      ///< world position of the tile's middle; y is its height
    float sizeX = 0.0f;    ///< world units, ≥ 0
    float sizeZ = 0.0f;    ///< world units, ≥ 0
    bool walkable = true;
  };

  float heightTolerance = 2.0f;  ///< world units above or below a tile still counted as on it

  // Full build: the surface becomes exactly these tiles.
  void Build(const std::vector<Tile>& tiles);
  // Full build of one walkable rectangle.
  void Build(Vector3 center, float sizeX, float sizeZ);
  // Incremental updates of one tile.
  void UpdateTile(int index, Vector3 center);
  void SetWalkable(int index, bool walkable);

  bool built() const { return built_; }
  int tileCount() const { return static_cast<int>(tiles_.size()); }
  const Tile& tile(int index) const { return tiles_[static_cast<std::size_t>(index)]; }
  unsigned version() const { return version_; }  ///< rises with every build or update

  bool IsOnSurface(Vector3 p) const;
  // On the surface: true and the tile height at p.
  bool HeightAt(Vector3 p, float& y) const { return HeightAt(p, y, hint_); }
  // The same, trying tile `hint` first and leaving there the tile found.
  // Inline: every agent asks a few times a step, nearly always of its last tile.
  bool HeightAt(Vector3 p, float& y, std::size_t& hint) const {
    if (!built_ || p.x < boundsMin_.x || p.x > boundsMax_.x || p.z < boundsMin_.z || p.z > boundsMax_.z) return false;
    if (hint < tiles_.size() && Over(hint, p)) {
      y = tiles_[hint].center.y;
      return true;
    }
    return HeightOnAnyTile(p, y, hint);
  }
  // The walkable point nearest to p (y on the tile); false when nothing is walkable.
  bool ClosestPoint(Vector3 p, Vector3& out) const { return ClosestPoint(p, out, hint_); }
  bool ClosestPoint(Vector3 p, Vector3& out, std::size_t& hint) const;

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class NavigationSystem;
  void Changed();
  // Whether p lies over walkable tile k within the height tolerance. Tiles that
  // are not walkable have negative half sizes in halves_, so they never match.
  bool Over(std::size_t k, Vector3 p) const {
    const Tile& t = tiles_[k];
    return std::fabs(p.x - t.center.x) <= halves_[k].x && std::fabs(p.z - t.center.z) <= halves_[k].z &&
           std::fabs(p.y - t.center.y) <= heightTolerance;
  }
  bool HeightOnAnyTile(Vector3 p, float& y, std::size_t& hint) const;  ///< HeightAt past its bounds and hint
  bool ClosestPointAnew(Vector3 p, Vector3& out, std::size_t& hint) const;

  std::vector<Tile> tiles_;
  std::vector<Vector3> halves_;  ///< per tile: half sizes in x and z (negative: not walkable)
  bool built_ = false;
  unsigned version_ = 0;
  Vector3 boundsMin_{}, boundsMax_{};  ///< union of the walkable tiles, for a quick miss
  mutable std::size_t hint_ = 0;       ///< tile of the last hit (a lookup cache only)
  // The last ClosestPoint asked and its answer: a horde asks for the same
  // destination, the player's position, once per agent each frame.
  struct ClosestAsked {
    Vector3 p{}, out{};
    std::size_t hintIn = 0, hintOut = 0;
    float heightTolerance = 0.0f;
    unsigned version = 0;
    bool valid = false, found = false;
  };
  mutable ClosestAsked lastClosest_;
  NavigationSystem* system_ = nullptr;
};

}  // namespace platform
