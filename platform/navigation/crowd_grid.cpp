#include "platform/navigation/crowd_grid.h"

#include <algorithm>
#include <cmath>

namespace platform {

void CrowdGrid::Begin(float cellSize) {
  minCell_ = cellSize > 1e-3f ? cellSize : 1e-3f;
  pending_.clear();
  markRow_.clear();
  markColumn_.clear();
  markId_.clear();
  marksReady_ = false;
}

void CrowdGrid::Reserve(std::size_t items, std::size_t marks) {
  pending_.reserve(items);
  items_.reserve(items);
  rowOf_.reserve(items);
  const std::size_t places = std::max(items, marks);
  for (std::vector<int>* v : {&pendingRow_, &pendingColumn_, &cellOf_}) v->reserve(places);
  for (std::vector<std::uint32_t>* v : {&places_, &byColumn_, &order_}) v->reserve(places);
  // The table is capped at max(4096, 4 per item) cells (Finish).
  const std::size_t cells = std::max<std::size_t>(4096, 4 * items) + 1;
  for (std::vector<std::uint32_t>* v : {&start_, &bucketStart_, &markStart_}) v->reserve(cells);
  for (std::vector<int>* v : {&markRow_, &markColumn_}) v->reserve(marks);
  markId_.reserve(marks);
  markItems_.reserve(marks);
}

void CrowdGrid::Identity(std::size_t n, std::vector<std::uint32_t>& out) {
  out.resize(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint32_t>(i);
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
  if (n == 0) {
    width_ = height_ = 1;
    start_.assign(2, 0);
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
  // Cells beyond a few per agent only cost filling; a wider spread gets coarser cells.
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
  pendingRow_.resize(n);
  pendingColumn_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    pendingRow_[i] = Row(pending_[i].z);
    pendingColumn_[i] = Column(pending_[i].x);
  }
  SortIntoCells(pendingRow_, pendingColumn_, order_, start_);
  for (std::size_t k = 0; k < n; ++k) {
    items_[k] = pending_[order_[k]];
    rowOf_[k] = pendingRow_[order_[k]];
  }
}

void CrowdGrid::SortIntoCells(const std::vector<int>& rows, const std::vector<int>& columns,
                              std::vector<std::uint32_t>& order, std::vector<std::uint32_t>& start) {
  const std::size_t n = rows.size();
  const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  Identity(n, places_);
  if (cells <= kThinCrowd * n) {
    cellOf_.resize(n);
    for (std::size_t i = 0; i < n; ++i) cellOf_[i] = rows[i] * width_ + columns[i];
    SortByKey(cellOf_, cells, places_, order, start);
    return;
  }
  SortByKey(columns, static_cast<std::size_t>(width_), places_, byColumn_, bucketStart_);
  SortByKey(rows, static_cast<std::size_t>(height_), byColumn_, order, bucketStart_);
  // Cell c starts at the first place in c or a later cell.
  start.resize(cells + 1);
  std::size_t c = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint32_t i = order[k];
    const std::size_t cell =
        static_cast<std::size_t>(rows[i]) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(columns[i]);
    if (cell < c) continue;
    std::fill(start.begin() + static_cast<std::ptrdiff_t>(c), start.begin() + static_cast<std::ptrdiff_t>(cell) + 1,
              static_cast<std::uint32_t>(k));
    c = cell + 1;
  }
  std::fill(start.begin() + static_cast<std::ptrdiff_t>(c), start.end(), static_cast<std::uint32_t>(n));
}

void CrowdGrid::Mark(float minX, float minZ, float maxX, float maxZ, std::uint32_t id) {
  // Wholly outside the crowd's bounds: no agent can be near it.
  const float maxGridX = minX_ + static_cast<float>(width_) * cell_, maxGridZ = minZ_ + static_cast<float>(height_) * cell_;
  if (maxX < minX_ || maxZ < minZ_ || minX > maxGridX || minZ > maxGridZ) return;
  const int x0 = Column(minX), x1 = Column(maxX), z0 = Row(minZ), z1 = Row(maxZ);
  for (int r = z0; r <= z1; ++r)
    for (int c = x0; c <= x1; ++c) {
      markRow_.push_back(r);
      markColumn_.push_back(c);
      markId_.push_back(id);
    }
}

void CrowdGrid::FinishMarks() {
  SortIntoCells(markRow_, markColumn_, order_, markStart_);
  markItems_.resize(order_.size());
  for (std::size_t k = 0; k < order_.size(); ++k) markItems_[k] = markId_[order_[k]];
  marksReady_ = true;
}

}  // namespace platform
