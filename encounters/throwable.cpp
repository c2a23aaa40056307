/*
 * Carries a boss's projectile from the pool into flight and back. The heading is held in the
 * transform's rotation: Throw sets it, Update steps along forward(), and a wall hit just turns the
 * object. The spin goes on a child pivot, so it does not bend the path. Throw takes the projectile
 * out of its owner's list and Deactivate puts it back, so the two calls must alternate, and Update
 * reads speed and life time from the boss during the flight.
 */
#include "encounters/throwable.h"

#include <algorithm>

#include "encounters/boss.h"
#include "platform/physics/collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/random/random.h"
#include "platform/render/visual.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

// Hot, saturated orbs that stand out against every ground and the violet walls.
constexpr unsigned kBulletColours[] = {0xFF5A1F, 0xFF2E88, 0xFFD21F};

// Does nothing when `t` is not in the list. An erase shifts the later entries, so a loop over the
// list must not keep iterators across a Throw.
void RemoveFrom(std::vector<Throwable*>& list, Throwable* t) {
  auto it = std::find(list.begin(), list.end(), t);
  if (it != list.end()) list.erase(it);
}

}  // namespace

void Throwable::Init() { gameObject()->SetActive(false); }

void Throwable::Throw(Boss* owner, Vector3 startPos, Vector3 direction) {
  // Set while the projectile is still the boss's child, because startPos is in the boss's space;
  // after the change of parent the same numbers would mean another place.
  tr->localPosition = startPos;
  GameManager* gm = GameManager::instance;
  tr->SetParent(gm ? gm->objects : nullptr, true);
  tr->SetRotation(Quaternion::LookRotation(direction, Vector3::up()));
  boss = owner;
  isThrowed = true;
  // Trails need no clearing: the projectile was hidden until now, and a
  // streak that was not drawn in the last frame starts afresh.
  rand = bullets.empty() ? 0 : Random::Range(0, static_cast<int>(bullets.size()));
  if (!bullets.empty()) bullets[static_cast<std::size_t>(rand)]->SetActive(true);
  RemoveFrom(owner->throwables, this);
  gameObject()->SetActive(true);
}

void Throwable::Update() {
  GameManager* gm = GameManager::instance;
  if (!isThrowed || !gm || !gm->UpdateCheck(true)) return;
  const float dt = Time::deltaTime();
  timer += dt;
  if (timer > boss->bulletLifeTime) {
    Deactivate();
    return;
  }
  tr->SetPosition(tr->position() + tr->forward() * (boss->bulletSpeed * dt));
  reclectTimer += dt;
  // Multiplying on the right turns the pivot about its own x axis; a frame of 0.02 s adds 7.2
  // degrees.
  if (pivot) pivot->localRotation = pivot->localRotation * Quaternion::Euler(360.0f * dt, 0.0f, 0.0f);
}

void Throwable::OnTriggerEnter(Collider& other) {
  if (!isThrowed || !other.CompareTag("Wall") || reclectTimer <= kBounceGuard) return;
  reclectTimer = 0.0f;
  const Vector3 here = tr->position();
  const Vector3 toWall = other.ClosestPoint(here) - here;
  const float length = toWall.magnitude();
  dir = length > 0.00001f ? toWall / length : Vector3{};  // zero when the centre is already inside
  const Vector3 f = tr->forward();
  // Mirrors the heading on the wall: forward (0.6, 0, 0.8) against dir (0, 0, 1) has dot product
  // 0.8 and gives (0.6, 0, -0.8). A zero dir leaves the heading as it was.
  reflect = f - dir * (2.0f * Vector3::Dot(f, dir));
  if (reflect.sqrMagnitude() > 0.0f) tr->SetRotation(Quaternion::LookRotation(reflect, Vector3::up()));
}

void Throwable::Deactivate() {
  if (boss) tr->SetParent(boss->tr, false);
  tr->localPosition = Vector3::zero();
  tr->localRotation = Quaternion::identity();
  if (pivot) pivot->localRotation = Quaternion::identity();
  isThrowed = false;
  timer = 0.0f;
  // Throw may pick another index next time, so the look shown now must go off first or two orbs
  // would appear together.
  if (!bullets.empty()) bullets[static_cast<std::size_t>(rand)]->SetActive(false);
  if (boss) boss->throwables.push_back(this);
  gameObject()->SetActive(false);
}

Throwable* Throwable::Build(World& world, Transform* parent, const Throwable* templ) {
  GameObject* go = world.CreateObject("Throwable", parent, false);
  go->tag = "Throwable";
  if (templ) go->layer = templ->gameObject()->layer;
  auto* t = go->AddComponent<Throwable>();
  t->tr = go->tr();
  // Must come before the collider and the visuals, which take their sizes from it: the default
  // 0.35 gives an orb 0.7 across and a trail 0.49 across.
  if (templ) t->radius = templ->radius;
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = t->radius;
  GameObject* pivot = world.CreateObject("Pivot", go->tr());
  t->pivot = pivot->tr();
  for (unsigned rgb : kBulletColours) {
    GameObject* look = world.CreateObject("Bullet", pivot->tr(), false);
    auto* orb = look->AddComponent<Visual>();
    orb->shape = Shape::Sphere;
    orb->size = Vector3::one() * (t->radius * 2.0f);
    orb->color = Color::Hex(rgb);
    orb->effect = VisualEffect::Glow;
    orb->castShadow = true;
    // A dark band round the orb makes the spin visible.
    GameObject* band = world.CreateObject("Band", look->tr());
    auto* ring = band->AddComponent<Visual>();
    ring->shape = Shape::Torus;
    ring->size = Vector3(t->radius * 2.1f, t->radius * 0.5f, t->radius * 2.1f);
    ring->color = Color::Hex(0x2B1630);
    ring->castShadow = false;
    t->bullets.push_back(look);
  }
  GameObject* trail = world.CreateObject("Trail", go->tr());
  auto* streak = trail->AddComponent<Visual>();
  streak->shape = Shape::Sphere;
  streak->size = Vector3::one() * (t->radius * 1.4f);
  streak->color = Color::Hex(0xFFB347);
  streak->effect = VisualEffect::Trail;
  streak->castShadow = false;
  t->trails.push_back(trail);
  return t;
}

}  // namespace swarmfall
