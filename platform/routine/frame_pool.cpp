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

std::size_t ClassOf(std::size_t size) { return size == 0 ? 1 : (size + kGranule - 1) / kGranule; }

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
  // A size with no block free (one never started before, or more of its
  // routines running at once than ever before: a weapon thrown faster, a
  // boss's death during another) cuts a block of the stock into blocks of
  // its own size: one is handed out, the rest join its list.
  const std::size_t stock = ClassOf(kStockBytes);
  if (c <= stock) {
    if (auto* block = static_cast<unsigned char*>(Pop(stock))) {
      const std::size_t bytes = c * kGranule;
      for (std::size_t at = bytes; at + bytes <= stock * kGranule; at += bytes) Push(c, block + at);
      return block;
    }
  }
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
