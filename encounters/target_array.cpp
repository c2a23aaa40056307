#include "encounters/target_array.h"

#include <utility>

namespace swarmfall {

namespace {

constexpr std::size_t kBufferCapacity = 512;  ///< targets a new buffer holds before it grows

struct Buffer {
  std::vector<Damageable*> items;
  int refs = 0;
};

// Never freed: arrays may outlive the scene that made them (they are dropped
// with the components holding them, in no set order).
struct Pool {
  std::vector<Buffer> buffers;
  std::vector<std::int32_t> free;
};

Pool& ThePool() {
  static Pool* pool = new Pool();
  return *pool;
}

}  // namespace

std::int32_t TargetArray::Acquire() {
  Pool& p = ThePool();
  std::int32_t slot;
  if (!p.free.empty()) {
    slot = p.free.back();
    p.free.pop_back();
  } else {
    slot = static_cast<std::int32_t>(p.buffers.size());
    p.buffers.emplace_back();
    // Room for a late horde packed under one area (a few hundred in a
    // burning patch), so buffers do not grow one by one during play.
    p.buffers.back().items.reserve(kBufferCapacity);
  }
  Buffer& b = p.buffers[static_cast<std::size_t>(slot)];
  b.items.clear();
  b.refs = 1;
  return slot;
}

void TargetArray::Reserve(std::size_t arrays) {
  Pool& p = ThePool();
  p.buffers.reserve(arrays);
  p.free.reserve(arrays);
  while (p.buffers.size() < arrays) {
    p.free.push_back(static_cast<std::int32_t>(p.buffers.size()));
    p.buffers.emplace_back();
    p.buffers.back().items.reserve(kBufferCapacity);
  }
}

std::vector<Damageable*>& TargetArray::Items(std::int32_t slot) {
  return ThePool().buffers[static_cast<std::size_t>(slot)].items;
}

void TargetArray::Release() {
  if (slot_ < 0) return;
  Pool& p = ThePool();
  Buffer& b = p.buffers[static_cast<std::size_t>(slot_)];
  if (--b.refs == 0) p.free.push_back(slot_);
  slot_ = -1;
}

TargetArray::TargetArray(const TargetArray& o) : slot_(o.slot_) {
  if (slot_ >= 0) ++ThePool().buffers[static_cast<std::size_t>(slot_)].refs;
}

TargetArray::TargetArray(TargetArray&& o) noexcept : slot_(std::exchange(o.slot_, -1)) {}

TargetArray& TargetArray::operator=(const TargetArray& o) {
  if (this == &o) return *this;
  TargetArray copy(o);
  return *this = std::move(copy);
}

TargetArray& TargetArray::operator=(TargetArray&& o) noexcept {
  if (this != &o) {
    Release();
    slot_ = std::exchange(o.slot_, -1);
  }
  return *this;
}

TargetArray::~TargetArray() { Release(); }

std::size_t TargetArray::size() const { return slot_ < 0 ? 0 : Items(slot_).size(); }

Damageable* TargetArray::operator[](std::size_t i) const { return Items(slot_)[i]; }

Damageable* const* TargetArray::begin() const { return slot_ < 0 ? nullptr : Items(slot_).data(); }

std::size_t TargetArray::pooledBuffers() { return ThePool().buffers.size(); }

}  // namespace swarmfall
