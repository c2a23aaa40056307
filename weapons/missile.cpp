/*
 * Flies a pooled missile along a curve to a moving target, then lets it sink to the ground and
 * returns it to the pool. Work stores the launch state, and Update picks between Fly and Drop by
 * isThrowed and deactivateStarted. Both a touch, through Struck, and the end of the curve lead to
 * Deactivate, which plays the blast and schedules DeactivateInvoke. That last step clears the
 * state the next launch starts from.
 */
#include "weapons/missile.h"

#include <algorithm>

#include "encounters/damageable.h"
#include "platform/math/mathf.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "weapons/blast_effect.h"
#include "weapons/weapon_look.h"
#include "world/sound_manager.h"

using namespace platform;

namespace swarmfall {

namespace {
Vector3 Lerp(Vector3 a, Vector3 b, float c) { return a + (b - a) * c; }
// A missing target, or one without a transform, yields the fallback, so callers need no null test
// of their own.
Vector3 PositionOf(const Damageable* d, Vector3 fallback) { return d && d->tr ? d->tr->position() : fallback; }
}  // namespace

void Missile::Init() { gameObject()->SetActive(false); }

void Missile::Work(const MissileStats& _stats, Damageable* _target) {
  deactivateStarted = false;
  LeaveForWorld();
  const Vector3 aim = PositionOf(_target, tr->position());
  tr->LookAt(aim);
  target = _target;
  isThrowed = true;
  startPos = tr->position();
  targetPos = aim;
  midPos = (targetPos + startPos) * 0.5f + Vector3{0, kLaunchArc, 0};
  dist = Vector3::Distance(aim, tr->position());
  LeavePool();
}

void Missile::Update() {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->UpdateCheck(true)) return;
  const float dt = Time::deltaTime();
  if (!isThrowed || deactivateStarted)
    Drop(dt);
  else
    Fly(dt);
}

void Missile::Fly(float dt) {
  // Progress is a share of the launch distance: at dist 4 it grows by 8 / 4 = 2 per second, so the
  // flight lasts 0.5 s however far the target moves meanwhile.
  t += dt * kRate / dist;  // a launch distance of 0 ends the flight at once
  if (t > 1.0f) Deactivate(2.0f);
  // The offset is added to the fallback first because it is subtracted from either result; without
  // that, a missing target would lower the end point by 0.5 every frame.
  targetPos = PositionOf(target, targetPos + Vector3{0, kBelowTarget, 0}) - Vector3{0, kBelowTarget, 0};
  midPos = (targetPos + startPos) * 0.5f + Vector3{0, kFlightArc, 0};
  const float c = Mathf::Clamp01(t);
  // Two nested blends give the quadratic curve. Halfway, the weights are 1/4, 1/2 and 1/4: with
  // the start at height 0 and the end at -0.5, midPos lies at 2.75 and the missile at 1.25.
  tr->SetPosition(Lerp(Lerp(startPos, midPos, c), Lerp(midPos, targetPos, c), c));
  // Levelling the aim to the missile's own height makes it turn sideways without pitching up or
  // down.
  targetPos.y = tr->position().y;
  tr->LookAt(targetPos);
}

// Down to the ground, closing the gap by a share of it each frame, rolling over.
void Missile::Drop(float dt) {
  const Vector3 p = tr->position();
  trZero = Vector3{p.x, 0.0f, p.z};
  // At dt 0.02 the step takes 5 * 0.02 = 10% of the remaining height. The upper clamp matters from
  // dt 0.2 on, where a larger share would carry the missile below the ground.
  tr->SetPosition(Lerp(p, trZero, std::min(1.0f, std::max(0.0f, kDropRate * dt))));
  pivot->Rotate(Vector3{0, 0, kRollSpeed * dt});
}

void Missile::Deactivate(float delay) {
  // A touch and the end of the curve can both call this; the first one wins, so there is one blast
  // and one pending return.
  if (deactivateStarted) return;
  deactivateStarted = true;
  if (blast) blast->Play(0.9f, evolved && evolved->activeSelf() ? Color::Hex(0xC77DFF) : Color::Hex(0xFFE08A));
  SoundManager::PlaySound(SoundType::Blast, 0.45f, 1.2f);  // smaller than a rocket's, so higher
  Invoke("DeactivateInvoke", delay, [this] { DeactivateInvoke(); });
}

void Missile::DeactivateInvoke() {
  ComeHome();
  tr->localPosition = Vector3::zero();
  tr->localRotation = Quaternion::identity();
  pivot->localRotation = Quaternion::identity();
  isThrowed = false;
  // Work does not reset the progress, so a missile that kept its old value would end its next
  // flight at once.
  t = 0.0f;
  ReturnToPool();
}

void Missile::Struck(GameObject& missile, float delay) {
  if (auto* m = missile.GetComponent<Missile>()) m->Deactivate(delay);
}

// A slim white missile with a red tip and fins, leaving a smoke streak;
// evolved, a violet one with a glowing tip.
Missile* Missile::Build(World& world, Transform* parent, const WeaponLook& look) {
  Missile* m = BuildRoot<Missile>(world, parent, "Missile", "Missile", 0.9f, look);
  auto* volume = m->gameObject()->AddComponent<SphereCollider>();
  volume->isTrigger = true;
  volume->radius = 0.4f;
  volume->center = Vector3{0, 0.9f, 0};

  m->PutOnLook(world);

  m->blast = BlastEffect::Build(world, m->tr);
  return m;
}

}  // namespace swarmfall
