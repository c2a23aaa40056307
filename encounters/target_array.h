#pragma once
// The result of an area query: a read-only array of targets.
//
// Each array holds one buffer from a process-wide pool. Copies share the
// buffer; it goes back to the pool when the last copy is dropped. So a caller
// may keep an array as long as it likes and later queries never change it,
// yet a warm game hands out arrays without touching the heap: buffers keep
// their capacity, and the pool grows only when more arrays are held at once
// than ever before. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace swarmfall {

class Damageable;

class TargetArray {
 public:
  TargetArray() = default;  ///< empty, holds no buffer
  TargetArray(const TargetArray& o);
  TargetArray(TargetArray&& o) noexcept;
  TargetArray& operator=(const TargetArray& o);
  TargetArray& operator=(TargetArray&& o) noexcept;
  ~TargetArray();

  std::size_t size() const;
  bool empty() const { return size() == 0; }
  Damageable* operator[](std::size_t i) const;
  Damageable* const* begin() const;
  Damageable* const* end() const { return begin() + size(); }

  // A fresh array filled by `fill(std::vector<Damageable*>&)` (the vector comes cleared).
  template <class Fill>
  static TargetArray Make(Fill&& fill) {
    TargetArray a(Acquire());
    fill(Items(a.slot_));
    return a;
  }
  // Makes buffers until the pool holds `arrays`, so that many arrays held at
  // once never make one in play.
  static void Reserve(std::size_t arrays);
  static std::size_t pooledBuffers();  ///< buffers ever made (for tests and benchmarks)

 private:
  explicit TargetArray(std::int32_t slot) : slot_(slot) {}
  static std::int32_t Acquire();
  static std::vector<Damageable*>& Items(std::int32_t slot);
  void Release();
  std::int32_t slot_ = -1;
};

}  // namespace swarmfall
