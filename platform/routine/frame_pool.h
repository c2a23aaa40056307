#pragma once
// Coroutine frames come from here, not from the heap: blocks are kept in
// per-size free lists and reused, so once every routine shape has run once,
// starting a routine allocates nothing.
#include <cstddef>

namespace platform {

class FramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Release(void* p, std::size_t size);
  static std::size_t blocksInUse();
};

}  // namespace platform
