/*
 * Moves a pickup from its owner to the ground and then into the player. PlaceForDrop resets the
 * flight and lays the pickup down, a touch leads to Collect, which sets up the path, and Fly
 * advances it until the subclass's Arrive takes over. InitCollectable must run before the first
 * drop, while the pickup is still under its owner, because it records the parent and place that
 * later drops return to.
 */
#include "encounters/collectable.h"

#include "encounters/pickup_flight.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/random/random.h"
#include "platform/render/visual.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "session/player.h"

using namespace platform;

namespace swarmfall {

namespace {
Vector3 PlayerPosition() {
  Player* p = Player::scr;
  return p && p->tr ? p->tr->position() : Vector3{};
}
}  // namespace

void Collectable::InitCollectable() {
  gameObject()->SetActive(false);
  owner_ = tr->parent();
  home_ = tr->localPosition;
}

bool Collectable::lying() const { return gameObject()->activeSelf() && !collected; }

void Collectable::PlaceForDrop(bool randPos, bool useRay) {
  if (owner_) {
    tr->SetParent(owner_, false);
    tr->localPosition = home_;
  }
  collected = false;
  t = 0.0f;
  ++drops_;
  GameManager* gm = GameManager::instance;
  // Passing true keeps the world position, so the pickup stays beside its owner but no longer
  // moves or hides with it.
  tr->SetParent(gm ? gm->objects : nullptr, true);
  if (randPos) {
    const Vector2 u = Random::insideUnitCircle();
    const float m = u.magnitude();
    // Dividing by the length makes the distance the same for each draw: (0.3, 0.4) becomes (0.6,
    // 0.8), a shift of (1.2, 1.6). A draw at the very centre has no direction and leaves the
    // pickup in place.
    const Vector2 d = m > 0.00001f ? Vector2(u.x / m, u.y / m) : Vector2(0, 0);
    tr->SetPosition(tr->position() + Vector3(d.x, 0.0f, d.y) * kDropRadius);
  }
  tr->SetRotation(Quaternion::identity());
  // Probes after the sideways move, so the ground found is that of the final spot; on a miss the
  // height stays as it was.
  if (useRay && gm && Physics::SphereCastDown(tr->position(), kProbeRadius, kProbeDepth, gm->groundMask, hit))
    tr->SetPosition(hit.point);
  if (glow_) glow_->SetActive(true);
}

void Collectable::Collect() {
  if (collected) return;
  collected = true;
  if (glow_) glow_->SetActive(false);
  PickupFlight::Begin(tr->position(), PlayerPosition(), dir, startPos, midPos, targetPos);
}

void Collectable::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player")) Collect();
}

void Collectable::FixedUpdate() {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->UpdateCheck(false)) return;
  const float dt = Time::deltaTime();
  Spin(dt);
  Fly(dt);
}

void Collectable::Spin(float dt) {
  tr->SetRotation(Quaternion::Euler(0.0f, kSpin * dt, 0.0f) * tr->rotation());
}

void Collectable::Fly(float dt) {
  if (!collected) return;
  tr->SetPosition(PickupFlight::Step(dt, PlayerPosition(), startPos, midPos, targetPos, t));
  // `collected` and `t` keep their values here, so Arrive has to deactivate the object, as Chest
  // does, or the next step would arrive again.
  if (t >= 1.0f) {
    ++arrivals_;
    Arrive();
  }
}

GameObject* Collectable::BuildObject(World& world, Transform* parent, const char* name, const GameObject* templ,
                                     float radius, unsigned glow) {
  GameObject* go = world.CreateObject(name, parent, false);
  if (templ) go->layer = templ->layer;
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = radius;
  sphere->center = Vector3(0, 0.6f, 0);
  // The light has to be the first child, because BuildPickup takes child 0 as glow_.
  GameObject* light = world.CreateObject("Glow", go->tr());
  auto* disc = light->AddComponent<Visual>();
  disc->shape = Shape::Disc;
  disc->size = Vector3(1.8f, 1.0f, 1.8f);
  disc->offset = Vector3(0, 0.04f, 0);
  disc->color = Color::Hex(glow);
  disc->alpha = 0.5f;
  disc->unlit = true;
  disc->castShadow = false;
  disc->layerOrder = 6;
  return go;
}

}  // namespace swarmfall
