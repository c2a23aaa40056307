#pragma once
// A uniform grid over the ground around one step's agents.
//
// A crowd is bounded (agents far from the player are switched off), so a
// plain table over the agents' bounds beats hashing. Items are sorted by row
// of cells, then by column, then as they were added, so the items of one row
// are contiguous and a neighbour search is a few short scans with no hashing
// and no repeats. A packed crowd also keeps where every cell starts; a thin
// one (a few hundred enemies strung out over thousands of cells) keeps only
// where each row starts and finds its columns in the row, so making its grid
// costs its items, rows and columns, never its cells. Obstacle marks are
// listed per cell in a packed crowd, per row in a thin one. When agents are spread so wide that the table would grow
// past its cap, cells are made larger instead (more candidates, still
// correct). Capacities grow to the largest crowd seen.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {

class CrowdGrid {
 public:
  struct Item {
    float x, z, radius;
    float vx, vz;         ///< velocity at the start of the step
    std::uint32_t index;  ///< the caller's agent index
  };

  void Begin(float cellSize);
  // Room for up to `items` items and `marks` obstacle marks: Finish and
  // FinishMarks then never allocate, however the crowd spreads.
  void Reserve(std::size_t items, std::size_t marks);  ///< world units, > 0; grown when the crowd is spread very wide
  void Add(const Item& it) { pending_.push_back(it); }
  void Finish();

  // Items in cell order: by row, then column, then as added (valid after Finish).
  const std::vector<Item>& items() const { return items_; }
  float cellSize() const { return cell_; }

  // For the item at position k of items(): calls f(begin, end) with ranges
  // holding every later item (the rest of its row of cells, then the rows
  // after it) within `reach`. Visiting every k this way meets each close pair once.
  template <class F>
  void ForEachAfter(std::uint32_t k, float reach, F&& f) const {
    const Item& me = items_[k];
    const int zc = rowOf_[k], z1 = Row(me.z + reach);
    // The rest of its own row within reach: later items there lie in its column or right of it.
    const std::uint32_t e0 = RowUpTo(zc, k + 1, Column(me.x + reach));
    if (k + 1 < e0) f(k + 1, e0);
    for (int r = zc + 1; r <= z1; ++r) {
      const float edge = minZ_ + static_cast<float>(r) * cell_;
      const float dz = edge - me.z;
      const float half = dz <= 0.0f ? reach : (dz < reach ? std::sqrt(reach * reach - dz * dz) : 0.0f);
      const int lo = Column(me.x - half), hi = Column(me.x + half);
      const std::uint32_t b = RowFrom(r, lo);
      const std::uint32_t e = RowUpTo(r, b, hi);
      if (b != e) f(b, e);
    }
  }

  // Marks: ids (obstacles) listed for every cell a rectangle covers, for a
  // quick "what is near this cell" lookup, in the order they were marked.
  // Made after Finish, valid until the next Begin.
  void Mark(float minX, float minZ, float maxX, float maxZ, std::uint32_t id);
  void FinishMarks();
  template <class F>
  void ForEachMark(float x, float z, F&& f) const {
    if (!marksReady_) return;
    const int c = Column(x);
    const std::size_t r = static_cast<std::size_t>(Row(z));
    if (packed_) {
      const std::size_t cell = r * static_cast<std::size_t>(width_) + static_cast<std::size_t>(c);
      for (std::uint32_t k = markStart_[cell], e = markStart_[cell + 1]; k < e; ++k) f(markItems_[k]);
      return;
    }
    for (std::uint32_t k = markRowStart_[r], e = markRowStart_[r + 1]; k < e; ++k) {
      const RowMark& m = marks_[k];
      if (m.c0 <= c && c <= m.c1) f(m.id);
    }
  }

 private:
  // In row r: the first item in column c or right of it; and, from item b of
  // that row on, the end of the items in columns up to c.
  std::uint32_t RowFrom(int r, int c) const {
    const std::size_t row = static_cast<std::size_t>(r);
    if (packed_) return start_[row * static_cast<std::size_t>(width_) + static_cast<std::size_t>(c)];
    const int* column = columnOf_.data();
    return static_cast<std::uint32_t>(std::lower_bound(column + rowStart_[row], column + rowStart_[row + 1], c) - column);
  }
  std::uint32_t RowUpTo(int r, std::uint32_t b, int c) const {
    const std::size_t row = static_cast<std::size_t>(r);
    if (packed_) return start_[row * static_cast<std::size_t>(width_) + static_cast<std::size_t>(c) + 1];
    const std::uint32_t end = rowStart_[row + 1];
    while (b < end && columnOf_[b] <= c) ++b;
    return b;
  }
  int Column(float x) const { return Clamp((x - minX_) * inv_, width_); }
  int Row(float z) const { return Clamp((z - minZ_) * inv_, height_); }
  static int Clamp(float f, int size) {
    // Comparisons are false for NaN, which lands in cell 0.
    if (!(f > 0.0f)) return 0;
    if (f >= static_cast<float>(size)) return size - 1;
    return static_cast<int>(f);
  }
  // Stable counting sort: `out` gets the places in `in` ordered by their key
  // (each < buckets), `start` the first place of each bucket and the end (buckets + 1).
  static void SortByKey(const std::vector<int>& key, std::size_t buckets, const std::vector<std::uint32_t>& in,
                        std::vector<std::uint32_t>& out, std::vector<std::uint32_t>& start);

  float minCell_ = 1.0f, cell_ = 1.0f, inv_ = 1.0f;
  float minX_ = 0.0f, minZ_ = 0.0f;
  int width_ = 1, height_ = 1;
  std::vector<Item> pending_;
  std::vector<Item> items_;
  static constexpr std::size_t kPackedCellsPerItem = 4;  ///< a crowd with no more cells per item is packed
  bool packed_ = true;
  std::vector<int> rowOf_, columnOf_;    ///< per item of items_: its cell
  std::vector<std::uint32_t> start_;     ///< packed: cell c holds items_[start_[c] .. start_[c+1])
  std::vector<std::uint32_t> rowStart_;  ///< thin: row r holds items_[rowStart_[r] .. rowStart_[r+1])
  // Per pending item its cell, and the scratch of the sorts.
  std::vector<int> pendingRow_, pendingColumn_, pendingCell_;
  std::vector<std::uint32_t> places_, byColumn_, order_, columnStart_;
  struct RowMark {
    int c0, c1;  ///< columns covered in its row
    std::uint32_t id;
  };
  std::vector<RowMark> pendingMarks_, marks_;
  std::vector<int> markRow_;                 ///< per pending mark: its row
  std::vector<std::uint32_t> markRowStart_;  ///< thin: row r holds marks_[markRowStart_[r] .. markRowStart_[r+1])
  std::vector<int> markCell_;                ///< packed: per cell a mark covers, the cell
  std::vector<std::uint32_t> markCellId_;    ///< and the mark's id
  std::vector<std::uint32_t> markStart_, markItems_;  ///< packed: cell c lists markItems_[markStart_[c] .. markStart_[c+1])
  bool marksReady_ = false;
};

}  // namespace platform
