#pragma once
// What the magnet, health and bomb pickups and the chest share. Each belongs
// to the crate or boss that created it (a child of its owner, hidden) and is
// reused on every drop: Drop puts it back at its place beside the owner and
// lays it in the level; touching the player collects it, and like a gem it
// then swings out and curves into the player, acting on arrival.
//
// Life: hidden child of its owner -> Drop (under GameManager::objects, lying)
// -> Collect (flying) -> Arrive (its effect; hidden). A later Drop by the
// same owner starts again at the owner.
//
// The flight is gated by GameManager::UpdateCheck(false): while the run is
// paused or the player is down, a lying pickup stops spinning and one in
// flight hangs in the air.
#include "platform/math/vector3.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace platform {
class Transform;
class Collider;
class GameObject;
class World;
}  // namespace platform

namespace swarmfall {

class Collectable : public platform::Component {
 public:
  platform::Transform* tr = nullptr;
  bool collected = false;            ///< flying to the player
  platform::RaycastHit hit;          ///< the last ground probe's hit
  platform::Vector3 dir{};           ///< horizontal direction player -> pickup at collection
  platform::Vector3 startPos{}, midPos{}, targetPos{};
  float t = 0.0f;                    ///< flight progress 0..1

  static constexpr float kSpin = 60.0f;        ///< degrees/s about the vertical axis while lying or flying
  static constexpr float kDropRadius = 2.0f;   ///< units from the owner for a drop at a random place
  static constexpr float kProbeRadius = 1.0f;  ///< units, the ground probe's sphere
  static constexpr float kProbeDepth = 20.0f;  ///< units the ground probe looks down

  void Collect();
  void OnTriggerEnter(platform::Collider& other) override;
  // The magnet, health and bomb pickups spin and fly in the physics step.
  void FixedUpdate() override;

  bool lying() const;  ///< shown and waiting to be touched
  int drops() const { return drops_; }        ///< times dropped this scene (reports)
  int arrivals() const { return arrivals_; }  ///< times it reached the player

 protected:
  // Hidden, and its place beside the owner remembered (call at Init).
  void InitCollectable();
  // Steps 1-5 of a drop: back beside the owner, under the level's objects,
  // optionally two units away at random and onto the ground; then shown.
  void PlaceForDrop(bool randPos, bool useRay);
  // One flight step of `dt` s; calls Arrive on arrival.
  void Fly(float dt);
  void Spin(float dt);
  virtual void Arrive() = 0;

  // A hidden pickup object under `parent` with component T: a trigger sphere
  // of `radius` on the layer of `templ`, and a disc of light under it in
  // `glow` so the kinds read apart on the ground.
  template <class T>
  static T* BuildPickup(platform::World& world, platform::Transform* parent, const char* name, const T* templ,
                        float radius, unsigned glow) {
    platform::GameObject* go = BuildObject(world, parent, name, templ ? templ->gameObject() : nullptr, radius, glow);
    T* c = go->AddComponent<T>();
    c->tr = go->tr();
    c->glow_ = go->tr()->GetChild(0)->gameObject();
    return c;
  }

 private:
  static platform::GameObject* BuildObject(platform::World& world, platform::Transform* parent, const char* name,
                                           const platform::GameObject* templ, float radius, unsigned glow);

  platform::GameObject* glow_ = nullptr;  ///< the light under a lying pickup; off in flight
  int drops_ = 0, arrivals_ = 0;
  platform::Transform* owner_ = nullptr;  ///< the crate or boss it belongs to
  platform::Vector3 home_{};              ///< local position under the owner at Init
};

}  // namespace swarmfall
