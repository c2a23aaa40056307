#pragma once
// Marks the bootstrap object of a development-capable build. It carries no data and no
// behaviour; the bootstrap attaches it to the persistent object.
#include "platform/scene/component.h"

namespace swarmfall {

class Development : public platform::Component {};

}  // namespace swarmfall
