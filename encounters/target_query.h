#pragma once
// The area query the encounters ask of the scene's targets (the bomb
// pickup's blast). The weapons' roster answers it: it keeps the query lists
// sized for the whole horde, so a blast over a packed crowd allocates nothing.
#include "encounters/target_array.h"
#include "platform/math/vector3.h"

namespace swarmfall {

class TargetQuery {
 public:
  static inline TargetQuery* scr = nullptr;  ///< the scene's roster; set in its constructor, cleared when it goes

  // Every damageable collider in the box of half-extents `extents` around `pos`.
  virtual TargetArray CheckAreaRect(platform::Vector3 pos, platform::Vector3 extents) = 0;

 protected:
  ~TargetQuery() = default;
};

}  // namespace swarmfall
