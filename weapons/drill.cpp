#include "weapons/drill.h"

#include "platform/camera/camera.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "weapons/weapon_look.h"

using namespace platform;

namespace swarmfall {

void Drill::Init() {
  cam = Camera::main();
  gameObject()->SetActive(false);
}

void Drill::Work(Vector3 _dir, const DrillStats& _stats) {
  LeaveForWorld();
  // A zero vector gives no direction to look along, so it falls back to identity, a heading along
  // +z. DrillManager::Throw can pass such a vector.
  tr->SetRotation(_dir.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(_dir) : Quaternion::identity());
  stats = &_stats;
  isThrowed = true;
  LeavePool();
}

// A drill whose life ran out goes home and moves no further.
void Drill::Update() {
  GameManager* gm = GameManager::instance;
  if (!isThrowed || !gm || !gm->UpdateCheck(true)) return;
  const float dt = Time::deltaTime();
  timer += dt;
  // The life is read through the pointer on each frame, so a changed duration also applies to a
  // drill already in flight.
  if (timer > stats->lifeTime) {
    Deactivate();
    return;
  }
  tr->Translate(tr->forward() * kSpeed * dt);
  // The bit turns about its heading on its body, above the pivot.
  normal->tr()->Rotate(Vector3{0, 0, kSpin * dt});
  // Both bodies turn, whichever is showing, so they keep the same spin angle when the drill
  // evolves.
  evolved->tr()->Rotate(Vector3{0, 0, kSpin * dt});
  reclectTimer += dt;
  // Bounce mirrors without asking whether the drill is heading in or out, so a second check while
  // it is still outside would turn it outwards again. The rest gives it 0.25 s, or 5 units at 20
  // units/s, to get back in.
  if (reclectTimer > kBounceRest) CheckEdges();
}

// Both tests use the same projection, so a corner turns both axes at once.
void Drill::CheckEdges() {
  if (!cam) cam = Camera::main();
  if (!cam) return;
  screenPos = cam->WorldToScreenPoint(tr->position());
  const float width = cam->pixelSize.x, height = cam->pixelSize.y;
  // Only a drill heading further out turns: one already on its way back
  // from past an edge keeps going, so it cannot flip on every check and
  // wander off for good. Screen x follows world x, screen y world z.
  const Vector3 heading = tr->forward();
  if (screenPos.x <= 0.0f && heading.x < 0.0f) Bounce(true);
  if (screenPos.x >= width && heading.x > 0.0f) Bounce(true);
  if (screenPos.y <= 0.0f && heading.z < 0.0f) Bounce(false);
  if (screenPos.y > height && heading.z > 0.0f) Bounce(false);
}

void Drill::Bounce(bool across) {
  reclectTimer = 0.0f;
  // Past a left and top corner, a heading of (-0.6, 0, 0.8) becomes (0.6, 0, 0.8) on the first
  // call and (0.6, 0, -0.8) on the second, because each call starts from the rotation the last one
  // set.
  reflect = tr->forward();
  if (across)
    reflect.x = -reflect.x;
  else
    reflect.z = -reflect.z;
  tr->SetRotation(Quaternion::LookRotation(reflect));
}

void Drill::Deactivate() {
  ComeHome();
  tr->localPosition = Vector3::zero();
  tr->localRotation = Quaternion::identity();
  pivot->localRotation = Quaternion::identity();
  isThrowed = false;
  reclectTimer = 0.0f;
  timer = 0.0f;
  pivot->localPosition = Vector3::zero();
  pivot->localScale = Vector3::one();
  ReturnToPool();
}

// A yellow drill bit, point first, with a dark ridge that shows its spin and a
// streak behind; evolved, a longer violet bit that glows.
Drill* Drill::Build(World& world, Transform* parent, const WeaponLook& look) {
  Drill* d = BuildRoot<Drill>(world, parent, "Drill", "Drill", 0.0f, look);
  auto* volume = d->gameObject()->AddComponent<SphereCollider>();
  volume->isTrigger = true;
  volume->radius = 0.6f;
  volume->center = Vector3{0, 0.9f, 0};

  d->PutOnLook(world);
  return d;
}

}  // namespace swarmfall
