#include "platform/navigation/crowd_grid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform {

void CrowdGrid::Begin(float cellSize) {
  minCell_ = cellSize > 1e-3f ? cellSize : 1e-3f;
  pending_.clear();
  pendingMarks_.clear();
  markRow_.clear();
  marksReady_ = false;
}

void CrowdGrid::Reserve(std::size_t items, std::size_t marks) {
  pending_.reserve(items);
  items_.reserve(items);
  const std::size_t places = std::max(items, marks);
  for (std::vector<int>* v : {&rowOf_, &columnOf_, &pendingRow_, &pendingColumn_, &pendingCell_}) v->reserve(items);
  for (std::vector<std::uint32_t>* v : {&places_, &byColumn_, &order_}) v->reserve(places);
  // The table is capped at max(4096, 4 per item) cells (Finish), so at most that many rows or columns.
  const std::size_t cells = std::max<std::size_t>(4096, 4 * items) + 1;
  for (std::vector<std::uint32_t>* v : {&start_, &rowStart_, &columnStart_, &markRowStart_, &markStart_}) v->reserve(cells);
  markCell_.reserve(marks);
  markCellId_.reserve(marks);
  markItems_.reserve(marks);
  pendingMarks_.reserve(marks);
  marks_.reserve(marks);
  markRow_.reserve(marks);
}

void CrowdGrid::SortByKey(const std::vector<int>& key, std::size_t buckets, const std::vector<std::uint32_t>& in,
                          std::vector<std::uint32_t>& out, std::vector<std::uint32_t>& start) {
  start.assign(buckets + 1, 0);
  for (std::uint32_t i : in) ++start[static_cast<std::size_t>(key[i]) + 1];
  for (std::size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
  out.resize(in.size());
  for (std::uint32_t i : in) out[start[static_cast<std::size_t>(key[i])]++] = i;
  // Each bucket's counter now stands at its end, which is the next one's start.
  for (std::size_t b = buckets; b > 0; --b) start[b] = start[b - 1];
  start[0] = 0;
}

void CrowdGrid::Finish() {
  const std::size_t n = pending_.size();
  items_.resize(n);
  rowOf_.resize(n);
  columnOf_.resize(n);
  if (n == 0) {
    width_ = height_ = 1;
    packed_ = false;
    rowStart_.assign(2, 0);
    return;
  }
  float minX = pending_[0].x, maxX = minX, minZ = pending_[0].z, maxZ = minZ;
  for (const Item& it : pending_) {
    if (it.x < minX) minX = it.x;
    if (it.x > maxX) maxX = it.x;
    if (it.z < minZ) minZ = it.z;
    if (it.z > maxZ) maxZ = it.z;
  }
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minZ) || !std::isfinite(maxZ)) {
    minX = maxX = minZ = maxZ = 0.0f;  // broken positions all share cell 0
  }
  // Cells beyond a few per agent only make longer rows; a wider spread gets coarser cells.
  const double maxCells = std::max<double>(4096.0, 4.0 * static_cast<double>(n));
  cell_ = minCell_;
  for (;;) {
    const double w = std::floor((maxX - minX) / cell_) + 1.0, h = std::floor((maxZ - minZ) / cell_) + 1.0;
    if (w * h <= maxCells) {
      width_ = static_cast<int>(w);
      height_ = static_cast<int>(h);
      break;
    }
    cell_ *= 2.0f;
  }
  inv_ = 1.0f / cell_;
  minX_ = minX;
  minZ_ = minZ;
  // Rows in order, each sorted by column, the items of one cell as they were
  // added: a packed crowd sorted by cell at once, a thin one by column and
  // then (stably) by row.
  pendingRow_.resize(n);
  pendingColumn_.resize(n);
  places_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    pendingRow_[i] = Row(pending_[i].z);
    pendingColumn_[i] = Column(pending_[i].x);
    places_[i] = static_cast<std::uint32_t>(i);
  }
  const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  packed_ = cells <= kPackedCellsPerItem * n;
  if (packed_) {
    pendingCell_.resize(n);
    for (std::size_t i = 0; i < n; ++i) pendingCell_[i] = pendingRow_[i] * width_ + pendingColumn_[i];
    SortByKey(pendingCell_, cells, places_, order_, start_);
  } else {
    SortByKey(pendingColumn_, static_cast<std::size_t>(width_), places_, byColumn_, columnStart_);
    SortByKey(pendingRow_, static_cast<std::size_t>(height_), byColumn_, order_, rowStart_);
  }
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint32_t i = order_[k];
    items_[k] = pending_[i];
    rowOf_[k] = pendingRow_[i];
    columnOf_[k] = pendingColumn_[i];
  }
}

void CrowdGrid::Mark(float minX, float minZ, float maxX, float maxZ, std::uint32_t id) {
  // Wholly outside the crowd's bounds: no agent can be near it.
  const float maxGridX = minX_ + static_cast<float>(width_) * cell_, maxGridZ = minZ_ + static_cast<float>(height_) * cell_;
  if (maxX < minX_ || maxZ < minZ_ || minX > maxGridX || minZ > maxGridZ) return;
  const int x0 = Column(minX), x1 = Column(maxX), z0 = Row(minZ), z1 = Row(maxZ);
  for (int r = z0; r <= z1; ++r) {
    markRow_.push_back(r);
    pendingMarks_.push_back({x0, x1, id});
  }
}

void CrowdGrid::FinishMarks() {
  const std::size_t n = pendingMarks_.size();
  marksReady_ = true;
  if (packed_) {
    // Every cell of each mark's rows, in marking order; sorted by cell, each cell's ids keep that order.
    markCell_.clear();
    markCellId_.clear();
    for (std::size_t j = 0; j < n; ++j) {
      const RowMark& m = pendingMarks_[j];
      for (int c = m.c0; c <= m.c1; ++c) {
        markCell_.push_back(markRow_[j] * width_ + c);
        markCellId_.push_back(m.id);
      }
    }
    places_.resize(markCell_.size());
    std::iota(places_.begin(), places_.end(), 0u);
    const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    SortByKey(markCell_, cells, places_, order_, markStart_);
    markItems_.resize(order_.size());
    for (std::size_t k = 0; k < order_.size(); ++k) markItems_[k] = markCellId_[order_[k]];
    return;
  }
  places_.resize(n);
  std::iota(places_.begin(), places_.end(), 0u);
  SortByKey(markRow_, static_cast<std::size_t>(height_), places_, order_, markRowStart_);
  marks_.resize(n);
  for (std::size_t k = 0; k < n; ++k) marks_[k] = pendingMarks_[order_[k]];
}

}  // namespace platform
