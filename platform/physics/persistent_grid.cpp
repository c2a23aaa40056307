#include "platform/physics/persistent_grid.h"

#include <algorithm>

namespace platform {

void PersistentGrid::Reset(float cellSize) {
  cellSize_ = cellSize > 1e-4f ? cellSize : 1e-4f;
  invCell_ = 1.0f / cellSize_;
  nodes_.clear();
  free_ = kNone;
  live_ = 0;
  heads_.assign(kMinBuckets, kNone);
  mask_ = static_cast<std::uint32_t>(kMinBuckets - 1);
}

// About two buckets per node keeps chains short.
std::size_t PersistentGrid::BucketsFor(std::size_t nodes) {
  std::size_t buckets = kMinBuckets;
  while (buckets < nodes * 2) buckets <<= 1;
  return buckets;
}

void PersistentGrid::Reserve(std::size_t items) {
  const std::size_t nodes = items * kCellsPerItem;
  nodes_.reserve(nodes);
  heads_.reserve(BucketsFor(nodes));
  if (heads_.empty()) Rehash(kMinBuckets);
}

// Chains every node in use into a table of `buckets` (within the room
// reserved, this allocates nothing).
void PersistentGrid::Rehash(std::size_t buckets) {
  heads_.assign(buckets, kNone);
  mask_ = static_cast<std::uint32_t>(buckets - 1);
  for (std::uint32_t n = 0; n < nodes_.size(); ++n)
    if (nodes_[n].item != kNone) Link(n);
}

void PersistentGrid::Link(std::uint32_t n) {
  Node& node = nodes_[n];
  std::uint32_t& head = heads_[Bucket(node.x, node.z)];
  node.prev = kNone;
  node.next = head;
  if (head != kNone) nodes_[head].prev = n;
  head = n;
}

void PersistentGrid::Unlink(std::uint32_t n) {
  const Node& node = nodes_[n];
  if (node.prev == kNone) heads_[Bucket(node.x, node.z)] = node.next;
  else nodes_[node.prev].next = node.next;
  if (node.next != kNone) nodes_[node.next].prev = node.prev;
}

std::uint32_t PersistentGrid::Add(std::uint32_t item, const CellRange& r) {
  const std::size_t need = live_ + static_cast<std::size_t>(std::max<std::int64_t>(r.count(), 0));
  if (need * 2 > heads_.size()) Rehash(BucketsFor(need));  // also when the first item comes before any Reserve
  std::uint32_t first = kNone;
  // Cells are linked in reverse, so the item's nodes run from its last cell to its first.
  for (int z = r.z0; z <= r.z1; ++z)
    for (int x = r.x0; x <= r.x1; ++x) {
      std::uint32_t n = free_;
      if (n != kNone) {
        free_ = nodes_[n].next;
      } else {
        n = static_cast<std::uint32_t>(nodes_.size());
        nodes_.emplace_back();
      }
      nodes_[n] = {x, z, item, kNone, kNone, first};
      Link(n);
      first = n;
      ++live_;
    }
  return first;
}

void PersistentGrid::Remove(std::uint32_t handle) {
  for (std::uint32_t n = handle; n != kNone;) {
    Unlink(n);
    const std::uint32_t sibling = nodes_[n].sibling;
    nodes_[n] = {0, 0, kNone, free_, kNone, kNone};
    free_ = n;
    --live_;
    n = sibling;
  }
  // A grid emptied by far (a magnet's sweep of the pickups) gives its table back
  // to the cache; the halving leaves it half full, so adds do not grow it at once.
  if (heads_.size() > kMinBuckets && live_ * 8 < heads_.size()) Rehash(heads_.size() / 2);
}

}  // namespace platform
