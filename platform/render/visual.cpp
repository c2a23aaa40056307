/*
 * Registers a Visual on enable and removes it on disable; a second enable while registered does
 * nothing.
 */
#include "platform/render/visual.h"

#include "platform/scene/world.h"

namespace platform {

void Visual::OnEnable() {
  if (registry_) return;
  if (VisualRegistry* r = world()->GetSystem<VisualRegistry>()) r->Register(this);
}

void Visual::OnDisable() {
  if (registry_) registry_->Unregister(this);
}

}  // namespace platform
