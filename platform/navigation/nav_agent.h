#pragma once
// A character moved over the navigation surface by the NavigationSystem.
//
// Each navigation step (after Update, see World) an enabled agent on an active
// object that stands on the surface:
//   - with a destination: steers towards it at up to `speed`, bending round
//     obstacles and away from other agents, and brakes to stop at
//     `stoppingDistance`;
//   - without one: moves by its velocity. A velocity set with SetVelocity is
//     kept as set for one physics step (Time::fixedDeltaTime) of game time,
//     so code that sets it every physics step moves the agent at exactly that
//     velocity; once nobody sets it, it brakes to rest at `acceleration`.
//   - is pushed out of other agents and obstacles and kept on the surface.
// An agent that is off the surface, disabled, or `isStopped` does not move.
// An agent at rest with no destination does not yield to others: they walk
// round it. With `updateRotation` it turns to face where it moves.
//
// The agent reads its position from the transform each step and writes it
// back, so moving the transform directly is always allowed.
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {

class NavigationSystem;

class NavAgent : public Component {
 public:
  float speed = 3.5f;             ///< units/s, ≥ 0: top speed towards a destination
  float acceleration = 8.0f;      ///< units/s², ≥ 0: how fast velocity follows the steering
  float angularSpeed = 120.0f;    ///< degrees/s, ≥ 0: turning towards the movement direction
  float radius = 0.5f;            ///< units, ≥ 0: personal space for separation and obstacles
  float stoppingDistance = 0.0f;  ///< units, ≥ 0: a destination this close counts as reached
  bool updateRotation = true;     ///< face the movement direction
  bool isStopped = false;         ///< true: hold still, keep the destination
  int avoidancePriority = 50;     ///< 0..99: when two agents push apart, the higher number gives way

  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 v);
  Vector3 destination() const { return destination_; }
  // Sets where to go (moved onto the surface). False, with nothing changed,
  // when the agent is not on the surface.
  bool SetDestination(Vector3 target);
  void ResetPath();
  bool hasPath() const { return hasPath_; }
  float remainingDistance() const;  ///< units along the ground to the destination; 0 without one
  bool isOnNavMesh() const;         ///< enabled, active and standing on the surface
  // Moves the agent at once (no sweep, no steering).
  void Warp(Vector3 position);

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class NavigationSystem;
  NavigationSystem* system_ = nullptr;
  std::size_t index_ = 0;
  Vector3 velocity_{};
  Vector3 destination_{};
  bool hasPath_ = false;
  float velocitySetAt_ = -1.0e9f;  ///< Time::time() of the last SetVelocity
  mutable std::size_t tileHint_ = 0;  ///< surface tile it stood on last (a lookup cache)
  std::size_t destinationHint_ = 0;   ///< surface tile of the last destination (a lookup cache)
  float facingX_ = 0.0f, facingZ_ = 1.0f;  ///< heading last written by Face
  Quaternion facingRotation_{0, 0, 0, 0};  ///< local rotation last written (none yet: never equal)
  // Under a parent: the heading last read from the world rotation, and the
  // local and parent rotations it was read at (none yet: never the same).
  float readX_ = 0.0f, readZ_ = 1.0f;
  Quaternion readLocal_{0, 0, 0, 0}, readAbove_{0, 0, 0, 0};
};

}  // namespace platform
