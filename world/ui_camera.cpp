/*
 * Copies refCamera's field of view to cam when both are set.
 */
#include "world/ui_camera.h"

#include "platform/camera/camera.h"

namespace swarmfall {

void UICamera::Apply() {
  if (cam && refCamera) cam->fieldOfView = refCamera->fieldOfView;
}

}  // namespace swarmfall
