#pragma once
// A uniform grid over the ground plane (x, z) for broadphase work.
//
// The ground is endless, so cells are not stored in a fixed rectangle: a cell
// (ix, iz) is hashed into a power-of-two table of buckets. Items are rebuilt
// in one batch (Clear, Add..., Finish) by a counting sort, which keeps every
// bucket's items contiguous and costs two passes. Two cells may share a
// bucket, so lookups return a superset: callers test bounds themselves and
// skip repeats (an item spanning several cells is seen once per cell).
//
// Capacities grow to the largest batch seen; after that no call allocates.
#include <cstdint>
#include <vector>

namespace platform {

class HashGrid {
 public:
  struct CellRange {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  ///< inclusive cell indices
    // Cells are clamped to ±1e9 on each axis, so a side fits an int but the
    // area of a huge range does not.
    std::int64_t count() const { return static_cast<std::int64_t>(x1 - x0 + 1) * (z1 - z0 + 1); }
  };

  // Starts a new batch. `cellSize` in world units, > 0; `expectedItems` sizes the table.
  void Clear(float cellSize, std::size_t expectedItems);
  // Room for batches of up to `items` items (each in a few cells) with
  // Clear(…, 2 * items): such batches then never allocate.
  void Reserve(std::size_t items);
  float cellSize() const { return cellSize_; }

  CellRange Cells(float minX, float minZ, float maxX, float maxZ) const;
  // The cell index of coordinate `v` for cells of 1 / `invCell` units (clamped, so never overflows).
  static int CellIndex(float v, float invCell);
  // Adds `item` to every cell of `r`.
  void Add(std::uint32_t item, const CellRange& r);
  // Sorts the batch into buckets; lookups are valid until the next Clear.
  void Finish();

  // Calls f(item) for every item stored in the buckets of the cells of `r`.
  template <class F>
  void ForEach(const CellRange& r, F&& f) const {
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x) {
        const std::uint32_t b = Bucket(x, z);
        for (std::uint32_t i = start_[b], e = start_[b + 1]; i < e; ++i) f(items_[i]);
      }
  }

 private:
  std::uint32_t Bucket(int x, int z) const {
    const std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
    return (h ^ (h >> 13)) & mask_;
  }

  struct Entry {
    std::uint32_t bucket, item;
  };
  float cellSize_ = 1.0f;
  float invCell_ = 1.0f;
  std::uint32_t mask_ = 0;
  std::vector<Entry> pending_;         ///< the batch, in insertion order
  std::vector<std::uint32_t> start_;   ///< bucket b holds items_[start_[b] .. start_[b+1])
  std::vector<std::uint32_t> items_;
};

}  // namespace platform
