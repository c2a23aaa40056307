#pragma once
// A dense uniform grid over the ground around one step's agents.
//
// A crowd is bounded (agents far from the player are switched off), so a
// plain row-major table over the agents' bounds beats hashing: the items of
// one row of cells are contiguous, so a neighbour search is three short scans
// with no hashing and no repeats. When agents are spread so wide that the
// table would grow past its cap, cells are made larger instead (more
// candidates, still correct). Capacities grow to the largest crowd seen.
#include <cstdint>
#include <vector>

namespace platform {

class CrowdGrid {
 public:
  struct Item {
    float x, z, radius;
    std::uint32_t index;  ///< the caller's agent index
  };

  void Begin(float minCellSize);
  void Add(float x, float z, float radius, std::uint32_t index) { pending_.push_back({x, z, radius, index}); }
  void Finish();

  // Items in cell order (valid after Finish).
  const std::vector<Item>& items() const { return items_; }
  float cellSize() const { return cell_; }

  // Calls f(begin, end) with ranges of items() that hold every item within
  // `reach` of (x, z) on each axis (and others near it).
  template <class F>
  void ForEachNear(float x, float z, float reach, F&& f) const {
    if (items_.empty()) return;
    const int x0 = Column(x - reach), x1 = Column(x + reach);
    const int z0 = Row(z - reach), z1 = Row(z + reach);
    for (int r = z0; r <= z1; ++r) {
      const std::uint32_t b = start_[static_cast<std::size_t>(r * width_ + x0)];
      const std::uint32_t e = start_[static_cast<std::size_t>(r * width_ + x1 + 1)];
      if (b != e) f(b, e);
    }
  }

 private:
  int Column(float x) const { return Clamp((x - minX_) * inv_, width_); }
  int Row(float z) const { return Clamp((z - minZ_) * inv_, height_); }
  static int Clamp(float f, int size) {
    // Comparisons are false for NaN, which lands in cell 0.
    if (!(f > 0.0f)) return 0;
    if (f >= static_cast<float>(size)) return size - 1;
    return static_cast<int>(f);
  }
  std::size_t CellOf(const Item& it) const {
    return static_cast<std::size_t>(Row(it.z) * width_ + Column(it.x));
  }

  float minCell_ = 1.0f, cell_ = 1.0f, inv_ = 1.0f;
  float minX_ = 0.0f, minZ_ = 0.0f;
  int width_ = 1, height_ = 1;
  std::vector<Item> pending_;
  std::vector<Item> items_;
  std::vector<std::uint32_t> start_;  ///< cell c holds items_[start_[c] .. start_[c+1])
};

}  // namespace platform
