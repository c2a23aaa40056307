#pragma once
// A uniform grid over the ground plane (x, z) that keeps its items from one
// step to the next: items are added and removed one at a time, so volumes
// that stay in their cells (a pile of pickups lying still, a crowd walking
// slowly) cost nothing, and a step pays only for those that changed cells.
//
// The ground is endless, so cells are not stored in a fixed rectangle: a cell
// (ix, iz) is hashed into a power-of-two table of buckets; each bucket is a
// chain of nodes from one pool with a free list. A node knows its cell, so a
// lookup returns only items of the cells asked for, an item once per cell of
// it that lies among them (callers skip repeats). The chains are linked both
// ways and an item's nodes are linked to each other, so removing an item
// costs its own nodes however many others crowd its cells (a horde pressing
// round the player packs dozens into one cell).
//
// The table follows what the grid holds (about two buckets per node, never
// fewer than 256), so a grid of a few hundred items stays small enough to
// stay in cache however much room it was given.
//
// Capacities: Reserve(n) makes room for n items of up to `kCellsPerItem`
// cells each; below that nothing allocates. Beyond it the pool and the table
// grow by doubling.
#include <cstdint>
#include <vector>

namespace platform {

class PersistentGrid {
 public:
  struct CellRange {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  ///< inclusive cell indices
    // Cells are clamped to ±1e9 on each axis, so a side fits an int but the
    // area of a huge range does not.
    std::int64_t count() const { return static_cast<std::int64_t>(x1 - x0 + 1) * (z1 - z0 + 1); }
    bool operator==(const CellRange& o) const { return x0 == o.x0 && z0 == o.z0 && x1 == o.x1 && z1 == o.z1; }
    bool operator!=(const CellRange& o) const { return !(*this == o); }
  };
  static constexpr int kCellsPerItem = 4;  ///< what Reserve plans for (a small volume spans up to 2 × 2 cells)

  // The cell index of coordinate `v` for cells of 1 / `invCell` units (clamped, so never overflows).
  static int CellIndex(float v, float invCell) {
    // Clamp so that far-off or broken coordinates (NaN included) cannot
    // overflow the int; floor by hand, as std::floor is a library call on
    // baseline x86-64.
    // The floor is taken without a branch: the sign of a coordinate is as
    // good as random, and a mispredicted jump per index costs more than it.
    float c = v * invCell;
    c = c > -1.0e9f ? (c < 1.0e9f ? c : 1.0e9f) : -1.0e9f;
    const int i = static_cast<int>(c);
    return i - static_cast<int>(c < static_cast<float>(i));
  }
  static CellRange CellsOf(float minX, float minZ, float maxX, float maxZ, float invCell) {
    return {CellIndex(minX, invCell), CellIndex(minZ, invCell), CellIndex(maxX, invCell), CellIndex(maxZ, invCell)};
  }

  // Forgets every item and sets the cell edge (world units, > 0); keeps the room.
  void Reset(float cellSize);
  void Reserve(std::size_t items);
  float cellSize() const { return cellSize_; }
  std::size_t nodeCount() const { return live_; }

  CellRange Cells(float minX, float minZ, float maxX, float maxZ) const {
    return CellsOf(minX, minZ, maxX, maxZ, invCell_);
  }
  // Whether Cells(minX, minZ, maxX, maxZ) is `r`, told by compares alone: a
  // volume that moved within its cells (the common case) skips four floors,
  // each a chain of conversions. False when unsure (cells beyond ±2^23, where
  // a float no longer holds every whole number plus one): then ask Cells.
  bool StillIn(const CellRange& r, float minX, float minZ, float maxX, float maxZ) const {
    constexpr int kExact = 1 << 23;
    return r.x0 > -kExact && r.z0 > -kExact && r.x1 < kExact && r.z1 < kExact && InCell(minX * invCell_, r.x0) &&
           InCell(minZ * invCell_, r.z0) && InCell(maxX * invCell_, r.x1) && InCell(maxZ * invCell_, r.z1);
  }
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  // Adds `item` to every cell of `r` (none: nothing added, kNone returned);
  // the handle returned takes it out of them all again in Remove.
  std::uint32_t Add(std::uint32_t item, const CellRange& r);
  void Remove(std::uint32_t handle);

  // Calls f(item) for every item in the cells of `r`.
  template <class F>
  void ForEach(const CellRange& r, F&& f) const {
    if (live_ == 0) return;
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x)
        for (std::uint32_t n = heads_[Bucket(x, z)]; n != kNone; n = nodes_[n].next)
          if (nodes_[n].x == x && nodes_[n].z == z) f(nodes_[n].item);
  }

 private:
  static constexpr std::size_t kMinBuckets = 256;
  struct Node {
    int x = 0, z = 0;  ///< the cell
    std::uint32_t item = kNone;  ///< kNone: a free node
    std::uint32_t next = kNone;  ///< the next node of the bucket, or of the free list
    std::uint32_t prev = kNone;  ///< the one before in the bucket; kNone: the bucket's first
    std::uint32_t sibling = kNone;  ///< the item's next node
  };
  void Link(std::uint32_t n);
  void Unlink(std::uint32_t n);
  std::uint32_t Bucket(int x, int z) const {
    const std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
    return (h ^ (h >> 13)) & mask_;
  }
  static std::size_t BucketsFor(std::size_t nodes);
  // floor(c) == i for a scaled coordinate c, as CellIndex finds it (|i| < 2^23; NaN is in no cell).
  static bool InCell(float c, int i) {
    const float f = static_cast<float>(i);
    return f <= c && c < f + 1.0f;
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
