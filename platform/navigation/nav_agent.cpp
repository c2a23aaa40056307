/*
 * Holds what an agent is asked to do, a velocity or a destination, for the NavigationSystem to
 * read in its step. Only Warp moves the transform here. Surface queries need system_, so they fail
 * while the agent is unregistered.
 */
#include "platform/navigation/nav_agent.h"

#include <cmath>

#include "platform/navigation/navigation_system.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace platform {

void NavAgent::SetVelocity(Vector3 v) {
  velocity_ = {v.x, 0.0f, v.z};
  // Steer holds the velocity for 1.5 fixed steps after this stamp, then brakes it.
  velocitySetAt_ = Time::time();
}

bool NavAgent::SetDestination(Vector3 target) {
  if (!isOnNavMesh()) return false;
  Vector3 onSurface;
  if (!system_->ClosestPointOnSurface(target, onSurface, destinationHint_)) return false;
  destination_ = onSurface;
  hasPath_ = true;
  return true;
}

void NavAgent::ResetPath() { hasPath_ = false; }

float NavAgent::remainingDistance() const {
  if (!hasPath_) return 0.0f;
  const Vector3 p = transform()->position();
  const float dx = destination_.x - p.x, dz = destination_.z - p.z;
  return std::sqrt(dx * dx + dz * dz);
}

bool NavAgent::isOnNavMesh() const {
  return system_ && isActiveAndEnabled() && system_->IsOnSurface(transform()->position(), tileHint_);
}

void NavAgent::Warp(Vector3 position) {
  transform()->SetPosition(position);
  // hasPath_ is left alone, so an agent with a destination goes on seeking it from the new place.
  velocity_ = {};
}

void NavAgent::OnEnable() {
  if (system_) return;
  if (NavigationSystem* ns = world()->GetSystem<NavigationSystem>()) ns->Register(this);
}

void NavAgent::OnDisable() {
  // A switched-off agent forgets its motion and path; switched on again it starts at rest.
  velocity_ = {};
  hasPath_ = false;
  if (system_) system_->Unregister(this);
}

}  // namespace platform
