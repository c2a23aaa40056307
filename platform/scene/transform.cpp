#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace platform {

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  localRotation = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotate, then move: with scale 2, no rotation and position 5, a local x of 1
  // becomes 7.
  Vector3 p = localRotation * Vector3::Scale(localScale, local) + localPosition;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Most transforms, and the pool containers every body hangs under, have a
// scale of exactly 1: dividing by it changes no bit, so the three divisions
// per level of every world position set are skipped. (Skipping the multiply
// by 1 in TransformPoint measured dearer than the multiply: the compare
// costs more than it saves.)
static bool UnitScale(Vector3 s) { return s.x == 1.0f && s.y == 1.0f && s.z == 1.0f; }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Quaternion::Inverse(localRotation) * (p - localPosition);
  if (UnitScale(localScale)) return p;
  auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
  return {p.x * inv(localScale.x), p.y * inv(localScale.y), p.z * inv(localScale.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
  Vector3 d = worldTarget - position();
  // Closer than about 0.00001 units there is no usable direction, so the rotation stays.
  if (d.sqrMagnitude() < 1e-10f) return;
  SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::SetParent(Transform* p, bool keepWorld) {
  if (p == parent_) return;
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (parent_) {
    // A child is listed once: the walk stops where it is found (a pool's
    // container holds thousands, and the one taken is usually near the front).
    auto& sib = parent_->children_;
    auto it = std::find(sib.begin(), sib.end(), this);
    if (it != sib.end()) sib.erase(it);
  }
  parent_ = p;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  gameObject_->OnParentChanged();
}

}  // namespace platform
