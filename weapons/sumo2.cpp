#include "weapons/sumo2.h"

#include "platform/math/mathf.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "weapons/sumo2_manager.h"
#include "weapons/weapon_look.h"
#include "world/animation_popdown.h"

using namespace platform;

namespace swarmfall {

void Sumo2::Init() { gameObject()->SetActive(false); }

void Sumo2::Work(const Sumo2Stats& _stats, Vector3 _dir) {
  LeaveForWorld();
  // The rotation has to be set before `targetPos` is worked out, since that follows the body's new
  // forward.
  tr->SetRotation(Quaternion::Euler(_dir));
  stats = &_stats;
  isThrowed = true;
  startPos = tr->position();
  targetPos = startPos + tr->forward() * kHopLength;
  midPos = (startPos + targetPos) * 0.5f + Vector3::up() * kHopHeight;
  LeavePool();
}

void Sumo2::Update() {
  GameManager* gm = GameManager::instance;
  if (!isThrowed || !gm || !gm->UpdateCheck(true)) return;
  const float dt = Time::deltaTime();
  // The test uses the progress from before this frame's step, so the frame that passes 1 still
  // belongs to the hop. From 0.98 with a step of 0.06, `t1` becomes 1.04, the clamp gives 1 and
  // the body lands exactly on `targetPos`; the slide begins a frame later.
  if (t1 <= 1.0f) {
    t1 += kHopRate * dt;
    const float a = Mathf::Clamp01(t1);
    // Blending the two legs and then the two results gives the quadratic curve. At a = 0.5 both
    // leg points are 2.5 units up, and so is the body, halfway along.
    tr->SetPosition(Vector3::LerpUnclamped(Vector3::LerpUnclamped(startPos, midPos, a),
                                           Vector3::LerpUnclamped(midPos, targetPos, a), a));
    return;
  }
  t2 += dt;
  tr->Translate(tr->forward() * kSlideSpeed * dt);
  if (t2 > stats->lifeTime) Deactivate(kShrinkDelay);
}

void Sumo2::Deactivate(float delay) {
  // Clearing the flag stops Update, which would otherwise start the shrink and schedule the return
  // again on each frame.
  isThrowed = false;
  popdown->StartPopdown();
  Invoke("DeactivateInvoke", delay, [this] { DeactivateInvoke(); });
}

// The shrink-away left the body at no size: it comes home at the range
// bonus's scale in force, so the next volley is as big as the last.
void Sumo2::DeactivateInvoke() {
  ComeHome();
  tr->localPosition = Vector3::zero();
  tr->localRotation = Quaternion::identity();
  tr->localScale = manager ? static_cast<Sumo2Manager*>(manager)->increasedScale : Vector3::one();
  t1 = 0.0f;
  t2 = 0.0f;
  ReturnToPool();
}

// A round pink wrestler with a dark belt and a topknot; evolved, a bigger
// golden champion with a glowing belt.
Sumo2* Sumo2::Build(World& world, Transform* parent, const WeaponLook& look) {
  Sumo2* s = BuildRoot<Sumo2>(world, parent, "Sumo2", "Sumo2", 0.0f, look);
  auto* volume = s->gameObject()->AddComponent<SphereCollider>();
  volume->isTrigger = true;
  volume->radius = 0.75f;
  volume->center = Vector3{0, 0.75f, 0};
  s->popdown = s->gameObject()->AddComponent<AnimationPopdown>();
  s->popdown->deactiveAtEnd = false;  // the body stays, shrunk to nothing, until it goes home

  s->PutOnLook(world);
  return s;
}

}  // namespace swarmfall
