#include "platform/routine/frame_pool.h"

#include <new>

namespace platform {

namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB per frame from the lists
struct FreeBlock { FreeBlock* next; };
FreeBlock* g_free[kClasses] = {};
std::size_t g_inUse = 0;

bool g_stocked = false;
bool g_seen[kClasses] = {};  ///< a block of this size was handed out before

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

void Push(std::size_t c, void* p) {
  auto* b = static_cast<FreeBlock*>(p);
  b->next = g_free[c];
  g_free[c] = b;
}

void* Pop(std::size_t c) {
  FreeBlock* b = g_free[c];
  if (b) g_free[c] = b->next;
  return b;
}
}  // namespace

void* FramePool::Allocate(std::size_t size) {
  if (!g_stocked) {
    g_stocked = true;
    const std::size_t stock = ClassOf(kStockBytes);
    for (std::size_t i = 0; i < kStockBlocks; ++i) Push(stock, ::operator new(stock * kGranule));
  }
  ++g_inUse;
  std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (void* p = Pop(c)) return p;
  // A size never seen before (a routine first started in play) takes a
  // block of the stock; released, it joins this size's list.
  const std::size_t stock = ClassOf(kStockBytes);
  if (!g_seen[c] && c <= stock) {
    g_seen[c] = true;
    if (void* p = Pop(stock)) return p;
  }
  g_seen[c] = true;
  return ::operator new(c * kGranule);
}

void FramePool::Release(void* p, std::size_t size) {
  --g_inUse;
  std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(p);
    return;
  }
  Push(c, p);
}

std::size_t FramePool::blocksInUse() { return g_inUse; }

}  // namespace platform
