#pragma once
// A uniform grid over the ground plane (x, z) that keeps its items from one
// step to the next: items are added and removed one at a time, so volumes
// that stay put (a pile of pickups lying still) cost nothing while they rest,
// and a step pays only for those that came or went.
//
// Cells are hashed into a power-of-two table of buckets, as in HashGrid; each
// bucket is a chain of nodes from one pool with a free list. A node knows its
// cell, so a lookup returns only items of the cells asked for, an item once
// per cell of it that lies among them (callers skip repeats).
//
// Capacities: Reserve(n) makes room for n items of up to `kCellsPerItem`
// cells each; below that nothing allocates. Beyond it the pool grows by
// doubling and the table is rebuilt.
#include <cstdint>
#include <vector>

#include "platform/physics/hash_grid.h"

namespace platform {

class PersistentGrid {
 public:
  using CellRange = HashGrid::CellRange;
  static constexpr int kCellsPerItem = 4;  ///< what Reserve plans for (a small volume spans up to 2 × 2 cells)

  // Forgets every item and sets the cell edge (world units, > 0); keeps the room.
  void Reset(float cellSize);
  void Reserve(std::size_t items);
  float cellSize() const { return cellSize_; }
  std::size_t nodeCount() const { return live_; }

  CellRange Cells(float minX, float minZ, float maxX, float maxZ) const {
    return {HashGrid::CellIndex(minX, invCell_), HashGrid::CellIndex(minZ, invCell_),
            HashGrid::CellIndex(maxX, invCell_), HashGrid::CellIndex(maxZ, invCell_)};
  }
  // Adds `item` to every cell of `r`; Remove takes it out of the same cells.
  void Add(std::uint32_t item, const CellRange& r);
  void Remove(std::uint32_t item, const CellRange& r);

  // Calls f(item) for every item in the cells of `r`.
  template <class F>
  void ForEach(const CellRange& r, F&& f) const {
    if (heads_.empty()) return;
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x)
        for (std::uint32_t n = heads_[Bucket(x, z)]; n != kNone; n = nodes_[n].next)
          if (nodes_[n].x == x && nodes_[n].z == z) f(nodes_[n].item);
  }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  struct Node {
    int x = 0, z = 0;  ///< the cell
    std::uint32_t item = 0;
    std::uint32_t next = kNone;  ///< the next node of the bucket, or of the free list
  };
  std::uint32_t Bucket(int x, int z) const {
    const std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
    return (h ^ (h >> 13)) & mask_;
  }
  void Rehash(std::size_t buckets);

  float cellSize_ = 1.0f;
  float invCell_ = 1.0f;
  std::uint32_t mask_ = 0;
  std::vector<std::uint32_t> heads_;  ///< per bucket: its first node, or kNone
  std::vector<Node> nodes_;
  std::uint32_t free_ = kNone;
  std::size_t live_ = 0;  ///< nodes in use
};

}  // namespace platform
