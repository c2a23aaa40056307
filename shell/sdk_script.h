#pragma once
// Marks the bootstrap object as the home of the platform SDKs. It carries no data and no
// behaviour; the bootstrap attaches it to the persistent object.
#include "platform/scene/component.h"

namespace swarmfall {

class SDKScript : public platform::Component {};

}  // namespace swarmfall
