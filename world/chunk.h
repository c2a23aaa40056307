#pragma once
// One square ground tile: a checker of ground squares in two close shades,
// coloured with the level's ground look.
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace platform {
class Transform;
class Visual;
}  // namespace platform

namespace swarmfall {

// A look of the ground: the two shades of its checker.
struct GroundLook {
  platform::Color color;
  platform::Color mark;
};

class Chunk : public platform::Component {
 public:
  // Looks are numbered 0..kLooks-1 and named "Ground1".."Ground10" in the
  // layouts; World/Terrain gives each its colours ("ground1".."ground10").
  static constexpr int kLooks = 10;

  platform::Transform* tr = nullptr;
  std::vector<platform::Visual*> cells;  ///< the checker, row by row; even squares take the look's colour
  int cellsPerRow = 1;
  const std::vector<GroundLook>* looks = nullptr;  ///< the terrain's looks, indexed by look number
  int look = -1;                                   ///< the look shown, -1 before the first

  // Recolours the tile with look `type` (0..kLooks-1); others are ignored.
  void ChangeType(int type);
};

}  // namespace swarmfall
