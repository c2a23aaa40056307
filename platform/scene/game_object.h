#pragma once
// A scene object: name, tag, layer, an active flag, a transform and components.
// Objects live in a World, which owns them; their addresses never change.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace platform {

class World;

class GameObject {
 public:
  GameObject(World* world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  ///< 0..31
  bool dontDestroyOnLoad = false;

  Transform transform;
  Transform* tr() { return &transform; }
  World* world() const { return world_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  bool destroyed() const { return destroyed_; }  ///< Destroy was asked for; freed at the frame's end
  void SetActive(bool value);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {  // this object first, then its children depth first
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform.children())
      if (auto* t = child->gameObject()->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform.children()) child->gameObject()->GetComponentsInChildren<T>(out);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Transform only.
  void OnParentChanged();

 private:
  friend class World;
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);
  // The one place activeInHierarchy changes: its components keep a copy.
  void SetActiveInHierarchy(bool now);
  void Activate();
  void Deactivate();

  World* world_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;  ///< Destroy was asked for
  bool swept_ = false;      ///< its components were told and forgotten
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
