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

  // The layout's "groundLook", "Ground1".."Ground10", as the look's number
  // 0..9; a bad value stops with a content error.
  int groundLook() const;
};

}  // namespace swarmfall
