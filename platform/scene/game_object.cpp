/*
 * Keeps an object's active state in step with its parents and turns each change into component
 * hooks. SetActive and OnParentChanged both go through RefreshActive, which updates the flags,
 * runs this object's hooks and then descends to the children, so a parent's hooks run before its
 * children's.
 */
#include "platform/scene/game_object.h"

#include "platform/scene/world.h"

namespace platform {

GameObject::GameObject(World* world, std::string n) : name(std::move(n)), transform(this), world_(world) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The links and the active copy are set before Awake, which may already use the object,
  // transform or world.
  raw->gameObject_ = this;
  raw->transform_ = &transform;
  raw->objectActive_ = activeInHierarchy_;
  components_.push_back(std::move(c));
  world_->Register(raw);
  if (!activeInHierarchy_) return;
  raw->awoken_ = true;
  raw->Awake();
  if (raw->enabled_ && activeInHierarchy_ && !raw->enabledCalled_) {
    raw->enabledCalled_ = true;
    raw->OnEnable();
  }
  world_->QueueStart(raw);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || destroyed_) return;
  activeSelf_ = value;
  Transform* p = transform.parent();
  RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::OnParentChanged() {
  Transform* p = transform.parent();
  RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  // An object on its way out never wakes again (detaching it from its parent
  // while it is destroyed must not run Awake or OnEnable after OnDestroy).
  bool now = activeSelf_ && parentActive && !destroyed_;
  // No change here means none below: a child switched off by itself stays off when its parent
  // turns on, and its subtree is not visited.
  if (now == activeInHierarchy_) return;
  SetActiveInHierarchy(now);
  if (now) Activate(); else Deactivate();
  // Children may be re-parented by a callback; walk a stable copy by index.
  for (std::size_t i = 0; i < transform.children().size(); ++i)
    transform.children()[i]->gameObject()->RefreshActive(activeInHierarchy_);
}

void GameObject::SetActiveInHierarchy(bool now) {
  activeInHierarchy_ = now;
  for (auto& c : components_) c->objectActive_ = now;
}

void GameObject::Activate() {
  // A hook may add components or deactivate the object, so size and flag are read again on each
  // pass; a component added meanwhile was already woken by Attach.
  for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
    Component* c = components_[i].get();
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && activeInHierarchy_ && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
    if (c->enabled_ && activeInHierarchy_) world_->QueueStart(c);
  }
}

void GameObject::Deactivate() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    world_->StopRoutinesOf(c);
    c->Wake();
    // Only a component whose OnEnable ran gets OnDisable, so the two stay paired.
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
}

}  // namespace platform
