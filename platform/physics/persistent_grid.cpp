#include "platform/physics/persistent_grid.h"

#include <algorithm>

namespace platform {

void PersistentGrid::Reset(float cellSize) {
  cellSize_ = cellSize > 1e-4f ? cellSize : 1e-4f;
  invCell_ = 1.0f / cellSize_;
  std::fill(heads_.begin(), heads_.end(), kNone);
  nodes_.clear();
  free_ = kNone;
  live_ = 0;
}

void PersistentGrid::Reserve(std::size_t items) {
  const std::size_t nodes = items * kCellsPerItem;
  nodes_.reserve(nodes);
  // About two buckets per node keeps chains short.
  std::size_t buckets = 256;
  while (buckets < nodes * 2) buckets <<= 1;
  if (buckets > heads_.size()) Rehash(buckets);
}

void PersistentGrid::Rehash(std::size_t buckets) {
  heads_.assign(buckets, kNone);
  mask_ = static_cast<std::uint32_t>(buckets - 1);
  // Live nodes go back into the new table; free ones are those not chained.
  std::vector<bool> used(nodes_.size(), false);
  for (std::uint32_t n = free_; n != kNone; n = nodes_[n].next) used[n] = true;
  for (std::uint32_t n = 0; n < nodes_.size(); ++n) {
    if (used[n]) continue;
    Node& node = nodes_[n];
    const std::uint32_t b = Bucket(node.x, node.z);
    node.next = heads_[b];
    heads_[b] = n;
  }
}

void PersistentGrid::Add(std::uint32_t item, const CellRange& r) {
  const std::size_t need = live_ + static_cast<std::size_t>(r.count());
  if (need * 2 > heads_.size()) Reserve(need);  // also when the first item comes before any Reserve
  for (int z = r.z0; z <= r.z1; ++z)
    for (int x = r.x0; x <= r.x1; ++x) {
      std::uint32_t n = free_;
      if (n != kNone) {
        free_ = nodes_[n].next;
      } else {
        n = static_cast<std::uint32_t>(nodes_.size());
        nodes_.emplace_back();
      }
      const std::uint32_t b = Bucket(x, z);
      nodes_[n] = {x, z, item, heads_[b]};
      heads_[b] = n;
      ++live_;
    }
}

void PersistentGrid::Remove(std::uint32_t item, const CellRange& r) {
  if (heads_.empty()) return;
  for (int z = r.z0; z <= r.z1; ++z)
    for (int x = r.x0; x <= r.x1; ++x) {
      std::uint32_t* link = &heads_[Bucket(x, z)];
      while (*link != kNone) {
        Node& node = nodes_[*link];
        if (node.item == item && node.x == x && node.z == z) {
          const std::uint32_t gone = *link;
          *link = node.next;
          nodes_[gone].next = free_;
          free_ = gone;
          --live_;
          break;
        }
        link = &node.next;
      }
    }
}

}  // namespace platform
