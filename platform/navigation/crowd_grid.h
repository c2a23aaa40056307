#pragma once
// A dense uniform grid over the ground around one step's agents.
//
// A crowd is bounded (agents far from the player are switched off), so a
// plain row-major table over the agents' bounds beats hashing: the items of
// one row of cells are contiguous, so a neighbour search is a few short scans
// with no hashing and no repeats. A thin crowd (a few hundred agents over a
// few thousand cells) is sorted by row and column separately, and the table of
// where each cell starts filled in runs from the sorted items, so making it
// costs little more than clearing it; obstacle marks likewise. When agents
// are spread so wide that the table would grow past its cap, cells are made
// larger instead (more candidates, still correct). Capacities grow to the
// largest crowd seen.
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
    const std::size_t rowC = static_cast<std::size_t>(zc) * static_cast<std::size_t>(width_);
    const std::uint32_t e0 = start_[rowC + static_cast<std::size_t>(Column(me.x + reach)) + 1];
    if (k + 1 < e0) f(k + 1, e0);
    for (int r = zc + 1; r <= z1; ++r) {
      const float edge = minZ_ + static_cast<float>(r) * cell_;
      const float dz = edge - me.z;
      const float half = dz <= 0.0f ? reach : (dz < reach ? std::sqrt(reach * reach - dz * dz) : 0.0f);
      const std::size_t row = static_cast<std::size_t>(r) * static_cast<std::size_t>(width_);
      const std::uint32_t b = start_[row + static_cast<std::size_t>(Column(me.x - half))];
      const std::uint32_t e = start_[row + static_cast<std::size_t>(Column(me.x + half)) + 1];
      if (b != e) f(b, e);
    }
  }

  // Marks: ids (obstacles) listed in every cell a rectangle covers, for a
  // quick "what is near this cell" lookup. Made after Finish, valid until the next Begin.
  void Mark(float minX, float minZ, float maxX, float maxZ, std::uint32_t id);
  void FinishMarks();
  template <class F>
  void ForEachMark(float x, float z, F&& f) const {
    if (!marksReady_) return;
    const std::size_t c = static_cast<std::size_t>(Row(z) * width_ + Column(x));
    for (std::uint32_t k = markStart_[c], e = markStart_[c + 1]; k < e; ++k) f(markItems_[k]);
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
  // Stable counting sort: `out` gets the places in `in` ordered by their key
  // (each < buckets), `start` the first place of each bucket and the end (buckets + 1).
  static void SortByKey(const std::vector<int>& key, std::size_t buckets, const std::vector<std::uint32_t>& in,
                        std::vector<std::uint32_t>& out, std::vector<std::uint32_t>& start);
  static void Identity(std::size_t n, std::vector<std::uint32_t>& out);
  // Places 0..n-1 (given their rows and columns) in cell order, those of one
  // cell in place order; cell c holds order[start[c] .. start[c+1]).
  void SortIntoCells(const std::vector<int>& rows, const std::vector<int>& columns, std::vector<std::uint32_t>& order,
                     std::vector<std::uint32_t>& start);

  static constexpr std::size_t kThinCrowd = 4;  ///< more cells per item than this: sorted by column, then row
  float minCell_ = 1.0f, cell_ = 1.0f, inv_ = 1.0f;
  float minX_ = 0.0f, minZ_ = 0.0f;
  int width_ = 1, height_ = 1;
  std::vector<Item> pending_;
  std::vector<Item> items_;
  std::vector<int> rowOf_;            ///< per item of items_: its row of cells
  std::vector<std::uint32_t> start_;  ///< cell c holds items_[start_[c] .. start_[c+1])
  // Per pending item its row and column, and the scratch of the sorts.
  std::vector<int> pendingRow_, pendingColumn_, cellOf_;
  std::vector<std::uint32_t> places_, byColumn_, order_, bucketStart_;
  std::vector<int> markRow_, markColumn_;  ///< per mark: its cell
  std::vector<std::uint32_t> markId_;
  std::vector<std::uint32_t> markStart_, markItems_;  ///< cell c lists markItems_[markStart_[c] .. markStart_[c+1])
  bool marksReady_ = false;
};

}  // namespace platform
