#include "weapons/cloaker.h"

#include <algorithm>

#include "encounters/damageable.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "weapons/manager.h"
#include "weapons/weapon_look.h"
#include "world/burst.h"

using namespace platform;

namespace swarmfall {

void Cloaker::Init() {
  struck_.reserve(kChainMemory);
  gameObject()->SetActive(false);
}

void Cloaker::Work(const CloakerStats& _stats, Damageable* _target) {
  target = _target;
  LeaveForWorld();
  stats = &_stats;
  pivot->gameObject()->SetActive(true);
  attack = true;
  hitCount = 0;
  struck_.clear();
  LeavePool();
}

void Cloaker::Update() {
  GameManager* gm = GameManager::instance;
  if (!attack || !target || !target->tr || !gm || !gm->UpdateCheck(true)) return;
  const Vector3 goal = target->tr->position();
  // The step stops at the goal. At 60 frames per second it is 15 / 60 = 0.25 units, five times the
  // strike distance, so an uncut step could jump past the target and fail the test below.
  tr->SetPosition(Vector3::MoveTowards(tr->position(), goal, kSpeed * Time::deltaTime()));
  tr->LookAt(goal);
  if (Vector3::Distance(tr->position(), goal) < kStrikeDistance) Strike();
}

void Cloaker::Strike() {
  target->GetDamage(stats->damage, false, HitSources::Source::Cloaker);
  const int k = manager ? manager->level : 0;
  if (k >= 0 && k < static_cast<int>(particles.size())) particles[static_cast<std::size_t>(k)]->Play();
  ++hitCount;
  if (struck_.size() < struck_.capacity()) struck_.push_back(target);
  Damageable* next = hitCount < stats->hitCount ? NextTarget() : nullptr;
  if (next)
    target = next;
  else
    Deactivate(kFadeTime);
}

// The nearest target in reach that this chain has not struck yet, so the
// blade moves through a crowd instead of bouncing between its two nearest.
// With everyone in reach already struck it jumps to rank 1 as before: the
// nearest other one, or the same target again when it is alone.
Damageable* Cloaker::NextTarget() {
  WeaponManager* roster = WeaponManager::scr;
  if (!roster) return nullptr;
  const Vector3 here = tr->position();
  if (std::vector<Damageable*>* near = roster->ClosestTargetList(here, stats->jumpRange))
    for (Damageable* d : *near)
      if (std::find(struck_.begin(), struck_.end(), d) == struck_.end()) return d;
  return roster->ClosestTarget(here, stats->jumpRange, 1);
}

void Cloaker::Deactivate(float delay) {
  attack = false;
  // Hides the blade only; the strike rings hang from the root, not the pivot, so the last one can
  // still play during the delay.
  pivot->gameObject()->SetActive(false);
  Invoke("DeactivateInvoke", delay, [this] { DeactivateInvoke(); });
}

void Cloaker::DeactivateInvoke() {
  ComeHome();
  tr->localPosition = Vector3::zero();
  tr->localRotation = Quaternion::identity();
  pivot->localRotation = Quaternion::identity();
  ReturnToPool();
}

// A pale shadow blade with a streak behind it, flying over the heads of the
// crowd (pale, so it stands out over the violet enemies too); evolved, a
// wider teal blade with a glowing core. Each strike leaves a ring, larger
// and brighter with every level.
Cloaker* Cloaker::Build(World& world, Transform* parent, const WeaponLook& look) {
  Cloaker* c = BuildRoot<Cloaker>(world, parent, "Cloaker", "Untagged", 1.3f, look);

  c->PutOnLook(world);

  static constexpr unsigned kRings[] = {0xB48CFF, 0xA070FF, 0x9A5CFF, 0x8F48FF, 0x8232FF, 0x3CF0D2};
  for (int i = 0; i < 6; ++i) {
    const float size = 1.4f + 0.2f * static_cast<float>(i) + (i == 5 ? 0.6f : 0.0f);
    c->particles.push_back(Burst::Build(world, c->tr, "Strike", kRings[i], size, kFadeTime));
  }
  return c;
}

}  // namespace swarmfall
