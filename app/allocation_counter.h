#pragma once
// Counts calls of the global operator new in this process, so the headless
// report and the benchmarks can show allocations per frame.
#include <cstdint>

namespace swarmfall {

class AllocationCounter {
 public:
  static std::uint64_t count();
};

}  // namespace swarmfall
