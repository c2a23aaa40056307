/*
 * Turns a layout's ground name into a zero-based look number.
 */
#include "session/level_layout.h"

#include <string>

#include "world/chunk.h"

using namespace platform;

namespace swarmfall {

int LevelLayout::groundLook() const {
  if (!data) return 0;
  const std::string look = data->String("groundLook", "Ground1");
  // Whole names are compared, so "Ground3" gives 2 and "Ground03" matches nothing.
  for (int n = 1; n <= Chunk::kLooks; ++n)
    if (look == "Ground" + std::to_string(n)) return n - 1;
  data->Fail("groundLook", "\"Ground1\" .. \"Ground" + std::to_string(Chunk::kLooks) + "\"");
}

}  // namespace swarmfall
