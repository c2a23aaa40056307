#include "app/autopilot.h"

#include "platform/input/input.h"
#include "platform/scene/world.h"

namespace swarmfall {

void Autopilot::Feed(platform::World& world) {}

}  // namespace swarmfall
