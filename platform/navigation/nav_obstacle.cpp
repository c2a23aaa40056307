/*
 * Joins the world's NavigationSystem on enable and leaves on disable; a non-null system_ prevents
 * a second registration.
 */
#include "platform/navigation/nav_obstacle.h"

#include "platform/navigation/navigation_system.h"
#include "platform/scene/world.h"

namespace platform {

void NavObstacle::OnEnable() {
  if (system_) return;
  if (NavigationSystem* ns = world()->GetSystem<NavigationSystem>()) ns->Register(this);
}

void NavObstacle::OnDisable() {
  if (system_) system_->Unregister(this);
}

}  // namespace platform
