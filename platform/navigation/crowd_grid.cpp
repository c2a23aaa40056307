/*
 * Sorts one step's agents into grid cells by counting, and lists obstacle ids per cell in the same
 * way. The order is Begin, Add for the agents, Finish, then Mark for the obstacles and
 * FinishMarks, because marks use the bounds and cell size that Finish settles. Both start tables
 * have one entry more than there are cells, so the last cell has an end too.
 */
#include "platform/navigation/crowd_grid.h"

#include <algorithm>
#include <cmath>

namespace platform {

void CrowdGrid::Begin(float cellSize) {
  // Finish divides by this, so it must stay positive; NaN also ends up at the minimum.
  minCell_ = cellSize > 1e-3f ? cellSize : 1e-3f;
  pending_.clear();
  pendingMarks_.clear();
  // While this is empty ForEachMark returns at once, so old marks can't be read.
  markStart_.clear();
}

void CrowdGrid::Reserve(std::size_t items, std::size_t marks) {
  pending_.reserve(items);
  items_.reserve(items);
  // The table is capped at max(4096, 4 per item) cells (Finish).
  const std::size_t cells = std::max<std::size_t>(4096, 4 * items) + 1;
  start_.reserve(cells);
  markStart_.reserve(cells);
  pendingMarks_.reserve(marks);
  markItems_.reserve(marks);
}

void CrowdGrid::Finish() {
  items_.resize(pending_.size());
  if (pending_.empty()) {
    width_ = height_ = 1;
    // One empty cell, so lookups still find a start and an end.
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
  // Cells beyond a few per agent only cost clearing; a wider spread gets coarser cells.
  const double maxCells = std::max<double>(4096.0, 4.0 * static_cast<double>(pending_.size()));
  cell_ = minCell_;
  for (;;) {
    // Counted in double and cast only once under the cap, as a wide spread could overflow int. For
    // 1000 x 1000 units and up to 1024 agents, cell size 1 doubles to 16, giving 63 * 63 = 3969
    // cells.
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
  const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  start_.assign(cells + 1, 0);
  // Counts go one place up so that the sums become starts. Cells with 2, 0 and 1 items give 0 2 2
  // 3; placing the items advances that to 2 2 3 3, and the shift back restores 0 2 2 3.
  for (const Item& it : pending_) ++start_[CellOf(it) + 1];
  for (std::size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
  for (const Item& it : pending_) items_[start_[CellOf(it)]++] = it;
  for (std::size_t c = cells; c > 0; --c) start_[c] = start_[c - 1];
  start_[0] = 0;
}

void CrowdGrid::Mark(float minX, float minZ, float maxX, float maxZ, std::uint32_t id) {
  // Wholly outside the crowd's bounds: no agent can be near it.
  const float maxGridX = minX_ + static_cast<float>(width_) * cell_, maxGridZ = minZ_ + static_cast<float>(height_) * cell_;
  if (maxX < minX_ || maxZ < minZ_ || minX > maxGridX || minZ > maxGridZ) return;
  // Column and Row clamp, so a rectangle reaching over the edge marks only existing cells.
  const int x0 = Column(minX), x1 = Column(maxX), z0 = Row(minZ), z1 = Row(maxZ);
  for (int r = z0; r <= z1; ++r)
    for (int c = x0; c <= x1; ++c) pendingMarks_.push_back({static_cast<std::uint32_t>(r * width_ + c), id});
}

void CrowdGrid::FinishMarks() {
  const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  markStart_.assign(cells + 1, 0);
  markItems_.resize(pendingMarks_.size());
  // The same counting sort as in Finish; ids within a cell keep the order of their Mark calls.
  for (const PendingMark& m : pendingMarks_) ++markStart_[m.cell + 1];
  for (std::size_t c = 0; c < cells; ++c) markStart_[c + 1] += markStart_[c];
  for (const PendingMark& m : pendingMarks_) markItems_[markStart_[m.cell]++] = m.id;
  for (std::size_t c = cells; c > 0; --c) markStart_[c] = markStart_[c - 1];
  markStart_[0] = 0;
}

}  // namespace platform
