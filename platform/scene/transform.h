#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// World values are derived by walking up the (shallow) parent chain.
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace platform {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // Room for `n` children, so parenting pooled objects here later never allocates.
  void ReserveChildren(std::size_t n) { children_.reserve(n); }
  Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
  // keepWorld: the object keeps its world pose and its local pose is recomputed.
  void SetParent(Transform* p, bool keepWorld = true);

  Vector3 localPosition{};
  Quaternion localRotation{};
  Vector3 localScale{1, 1, 1};

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vector3 eulerDegrees) { localRotation = localRotation * Quaternion::Euler(eulerDegrees); }
  void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

 private:
  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace platform
