#pragma once
// Coroutine frames come from here, not from the heap: blocks are kept in
// per-size free lists and reused, so once every routine shape has run once,
// starting a routine allocates nothing. A frame whose size has no block free
// (a routine first started in play, a boss's arrival, or more of one kind
// running at once than ever before) is cut from a stock of large blocks laid
// in at the pool's first use (a scene's build), so it does not allocate
// either, while the stock lasts. Blocks are kept for the process's life.
#include <cstddef>

namespace platform {

class FramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Release(void* p, std::size_t size);
  static std::size_t blocksInUse();
  static constexpr std::size_t kStockBlocks = 48;     ///< laid in at first use
  static constexpr std::size_t kStockBytes = 2048;    ///< each, for any frame up to this size
};

}  // namespace platform
