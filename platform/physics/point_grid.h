#pragma once
// Items that stand still at points of the ground plane (x, z), filed by the
// grid cell they lie in, for "what lies near here" questions that should not
// walk every item: a thousand pickups on the ground, asked about a few cells
// round one spot.
//
// Add files an item at a point and hands back its handle; Remove takes it
// out in constant time. Handles are reused once freed. Items are seen by
// ForEachIn cell by cell (rows of z, then x), the newest of a cell first; that
// order is the same on every run of the same calls.
//
// Capacities: Reserve(n) makes room for n items; below that nothing allocates.
#include <cstdint>
#include <vector>

#include "platform/physics/persistent_grid.h"

namespace platform {

template <class T>
class PointGrid {
 public:
  using Handle = std::uint32_t;
  static constexpr Handle kNone = 0xFFFFFFFFu;

  explicit PointGrid(float cellSize = 4.0f) { grid_.Reset(cellSize); }

  void Reserve(std::size_t items) {
    slots_.reserve(items);
    free_.reserve(items);
    grid_.Reserve(items);
  }
  std::size_t size() const { return slots_.size() - free_.size(); }
  float cellSize() const { return grid_.cellSize(); }

  Handle Add(T item, float x, float z) {
    Handle h;
    if (!free_.empty()) {
      h = free_.back();
      free_.pop_back();
    } else {
      h = static_cast<Handle>(slots_.size());
      slots_.emplace_back();
    }
    Slot& s = slots_[h];
    s.item = item;
    s.x = x;
    s.z = z;
    s.used = true;
    s.node = grid_.Add(h, grid_.Cells(x, z, x, z));
    return h;
  }
  void Remove(Handle h) {
    if (h >= slots_.size() || !slots_[h].used) return;
    Slot& s = slots_[h];
    grid_.Remove(s.node);
    s.used = false;
    free_.push_back(h);
  }
  // Forgets every item; keeps the room.
  void Clear() {
    grid_.Reset(grid_.cellSize());
    slots_.clear();
    free_.clear();
  }

  // Calls f(item, x, z) for every item filed in a cell that the rectangle
  // touches: all items inside it and some just outside.
  template <class F>
  void ForEachIn(float minX, float minZ, float maxX, float maxZ, F&& f) const {
    grid_.ForEach(grid_.Cells(minX, minZ, maxX, maxZ), [&](std::uint32_t h) {
      const Slot& s = slots_[h];
      f(s.item, s.x, s.z);
    });
  }

 private:
  struct Slot {
    T item{};
    float x = 0.0f, z = 0.0f;  ///< where it was filed, world units
    std::uint32_t node = PersistentGrid::kNone;  ///< its handle in grid_
    bool used = false;
  };
  PersistentGrid grid_;
  std::vector<Slot> slots_;
  std::vector<Handle> free_;
};

}  // namespace platform
