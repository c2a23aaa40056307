#include "platform/physics/hash_grid.h"

#include <algorithm>
#include <cmath>

namespace platform {

void HashGrid::Clear(float cellSize, std::size_t expectedItems) {
  cellSize_ = cellSize > 1e-4f ? cellSize : 1e-4f;
  invCell_ = 1.0f / cellSize_;
  // About two buckets per item keeps chains short without a big table to clear.
  std::size_t buckets = 256;
  while (buckets < expectedItems * 2) buckets <<= 1;
  mask_ = static_cast<std::uint32_t>(buckets - 1);
  pending_.clear();
}

void HashGrid::Reserve(std::size_t items) {
  std::size_t buckets = 256;
  while (buckets < items * 4) buckets <<= 1;
  start_.reserve(buckets + 1);
  pending_.reserve(items * 4);
  items_.reserve(items * 4);
}

int HashGrid::CellIndex(float v, float inv) {
  // Clamp so that far-off or broken coordinates (NaN included) cannot overflow
  // the int; floor by hand, as std::floor is a library call on baseline x86-64.
  float c = v * inv;
  c = c > -1.0e9f ? (c < 1.0e9f ? c : 1.0e9f) : -1.0e9f;
  const int i = static_cast<int>(c);
  return c < static_cast<float>(i) ? i - 1 : i;
}

HashGrid::CellRange HashGrid::Cells(float minX, float minZ, float maxX, float maxZ) const {
  return {CellIndex(minX, invCell_), CellIndex(minZ, invCell_), CellIndex(maxX, invCell_), CellIndex(maxZ, invCell_)};
}

void HashGrid::Add(std::uint32_t item, const CellRange& r) {
  for (int z = r.z0; z <= r.z1; ++z)
    for (int x = r.x0; x <= r.x1; ++x) pending_.push_back({Bucket(x, z), item});
}

void HashGrid::Finish() {
  const std::size_t buckets = static_cast<std::size_t>(mask_) + 1;
  start_.assign(buckets + 1, 0);
  for (const Entry& e : pending_) ++start_[e.bucket + 1];
  for (std::size_t b = 0; b < buckets; ++b) start_[b + 1] += start_[b];
  items_.resize(pending_.size());
  // Scatter with a running cursor per bucket; start_[b] is restored afterwards.
  for (const Entry& e : pending_) items_[start_[e.bucket]++] = e.item;
  for (std::size_t b = buckets; b > 0; --b) start_[b] = start_[b - 1];
  start_[0] = 0;
}

}  // namespace platform
