/*
 * Turns each listed collider into a trigger, skipping null entries; nothing here reverts it.
 */
#include "world/border_controller_script.h"

#include "platform/physics/collider.h"

namespace swarmfall {

void BorderControllerScript::DeactivateBorders() {
  for (platform::Collider* c : colliders)
    if (c) c->isTrigger = true;
}

}  // namespace swarmfall
