#pragma once
// Marks the bootstrap object as carrying the shell's other settings. It carries no data and no
// behaviour; the bootstrap attaches it to the persistent object.
#include "platform/scene/component.h"

namespace swarmfall {

class OtherSettings : public platform::Component {};

}  // namespace swarmfall
