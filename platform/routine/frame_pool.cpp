/*
 * Recycles memory blocks through one free list per 64-byte size class and passes larger requests
 * to the heap. The lists and the counter are plain globals without a lock.
 */
#include "platform/routine/frame_pool.h"

#include <new>

namespace platform {

namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB per frame from the lists
struct FreeBlock { FreeBlock* next; };
FreeBlock* g_free[kClasses] = {};
std::size_t g_inUse = 0;

// Rounds up: 64 bytes are class 1, 65 are class 2.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
}  // namespace

void* FramePool::Allocate(std::size_t size) {
  ++g_inUse;
  std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (FreeBlock* b = g_free[c]) {
    g_free[c] = b->next;
    return b;
  }
  // Allocates the whole class size, so a block made for 65 bytes can later serve 128.
  return ::operator new(c * kGranule);
}

// The size must match the one given to Allocate, as it alone selects the list.
void FramePool::Release(void* p, std::size_t size) {
  --g_inUse;
  std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(p);
    return;
  }
  auto* b = static_cast<FreeBlock*>(p);
  b->next = g_free[c];
  g_free[c] = b;
}

std::size_t FramePool::blocksInUse() { return g_inUse; }

}  // namespace platform
