/*
 * Computes the wanted position; `offset` is added in world axes, whatever the target's rotation.
 */
#include "platform/camera/virtual_camera.h"

#include "platform/scene/game_object.h"

namespace platform {

Vector3 VirtualCamera::DesiredPosition() const {
  return follow ? follow->position() + offset : transform()->position();
}

}  // namespace platform
