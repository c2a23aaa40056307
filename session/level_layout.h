#pragma once
// The copy of a level layout in play: the level object. It carries the layout's
// content (spawn timetable, bosses, ground look) and the spawn director that
// follows it.
#include <optional>

#include "platform/resources/resources.h"
#include "platform/scene/component.h"

namespace swarmfall {

class LevelLayout : public platform::Component {
 public:
  int number = 0;  ///< layout number, 0 for the testing override
  std::optional<platform::ContentReader> data;  ///< the layout file's root object

  enum class GroundLook { Ground1 = 0, Ground2 = 1 };
  // The layout's "groundLook"; a bad value stops with a content error.
  GroundLook groundLook() const;
};

}  // namespace swarmfall
