#include "weapons/meteor.h"

#include <algorithm>

#include "encounters/damageable.h"
#include "platform/render/visual.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "weapons/manager.h"
#include "weapons/weapon_look.h"
#include "world/burst.h"
#include "world/sound_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

// Every target of an area query takes `dmg` from the meteor.
void HitAll(const TargetArray& targets, int dmg) {
  for (Damageable* d : targets)
    if (d) d->GetDamage(dmg, false, HitSources::Source::Meteor);
}

}  // namespace

void Meteor::Init() { gameObject()->SetActive(false); }

// With no target the meteor comes down at its own current position.
void Meteor::Work(const MeteorStats& _stats, Damageable* target) {
  LeaveForWorld();
  if (target && target->tr) tr->SetPosition(target->tr->position());
  if (const Player* p = Player::scr; p && p->tr) {
    const Vector3 me = tr->position(), at = p->tr->position();
    // Aiming at the player's x and z but the meteor's own height keeps the root level. The length
    // test skips the turn when both stand on the same spot, where there is no direction to look
    // in.
    if (Vector3{at.x - me.x, 0, at.z - me.z}.sqrMagnitude() > 1e-10f) tr->LookAt(Vector3{at.x, me.y, at.z});
  }
  stats = &_stats;
  LeavePool();
  StartRoutine(FallRoutine());
}

Routine Meteor::FallRoutine() {
  waitTime = kFallTime;
  elapsedTime = 0.0f;
  const Vector3 top{0, kFallHeight, 0};
  while (elapsedTime < waitTime) {
    const GameManager* gm = GameManager::instance;
    if (gm && gm->UpdateCheck(true)) {
      const float k = std::min(1.0f, elapsedTime / waitTime);
      // Height falls linearly: at 0.25 s of 0.5 s, k is 0.5 and the body is 5 units up. The time
      // is advanced after the move, so the last pass still leaves the body slightly above the
      // ground.
      pivot->localPosition = top + (Vector3::zero() - top) * k;
      ShowShadow(k);
      elapsedTime += Time::deltaTime();
    }
    co_await NextFrame{};
  }
  Impact();
}

void Meteor::Impact() {
  // Closes the small gap the last step of the fall leaves.
  pivot->localPosition = Vector3::zero();
  SoundManager::PlaySound(SoundType::Impact, 0.55f, 1.0f);
  const int k = manager ? manager->level : 0;
  // Level 0 plays the first ring and level 5 the sixth; an index outside the list plays nothing.
  if (k >= 0 && k < static_cast<int>(particles.size())) particles[static_cast<std::size_t>(k)]->Play();
  pivot->gameObject()->SetActive(false);
  shadow->gameObject()->SetActive(false);
  // The patch shows the real burning radius, which the range bonus does not grow.
  const float across = 2.0f * stats->areaHitRange / std::max(tr->localScale.x, 0.01f);
  // Dividing by the root's scale cancels it: a radius of 2 at scale 1.25 gives a local size of
  // 3.2, drawn 4 across. The floor of 0.01 prevents a division by zero.
  patch->size = Vector3{across, 1.0f, across};
  exploded->SetActive(true);
  if (WeaponManager* roster = WeaponManager::scr) {
    nearDamagables = roster->CheckArea(tr->position(), stats->hitRange);
    HitAll(nearDamagables, stats->damage);
  }
  placed = true;
}

void Meteor::Update() {
  GameManager* gm = GameManager::instance;
  if (!placed || !gm || !gm->UpdateCheck(true)) return;
  const float dt = Time::deltaTime();
  t1 += dt;
  t2 += dt;
  // Deactivate zeroes t1, so with a positive areaCooldown the test below fails and the frame that
  // ends the patch deals no burn damage.
  if (t2 > stats->lifeTime) Deactivate();
  if (t1 > stats->areaCooldown) {
    // The remainder is dropped, so a long frame yields one tick at most.
    t1 = 0.0f;
    if (WeaponManager* roster = WeaponManager::scr) {
      nearDamagables = roster->CheckArea(tr->position(), stats->areaHitRange);
      HitAll(nearDamagables, stats->areaDamage);
    }
  }
}

void Meteor::Deactivate() {
  ComeHome();
  // The local pose is relative to the parent in force after ComeHome, so it is reset after that
  // call. The scale is left alone because it carries the range bonus.
  tr->localPosition = Vector3::zero();
  tr->localRotation = Quaternion::identity();
  pivot->localRotation = Quaternion::identity();
  t1 = 0.0f;
  t2 = 0.0f;
  placed = false;
  nearDamagables = TargetArray();
  // Impact hid the body; without this the next fall would show only a shadow.
  pivot->gameObject()->SetActive(true);
  exploded->SetActive(false);
  ReturnToPool();
}

// The shadow darkens and widens to the impact radius as the meteor nears the ground.
void Meteor::ShowShadow(float fallen) {
  shadow->gameObject()->SetActive(true);
  // Grows from 30% to 100% of the impact diameter: with hitRange 2 and fallen 0.5 it is 0.65 * 4 =
  // 2.6 units, before the root's scale is divided out.
  const float across = (0.3f + 0.7f * fallen) * 2.0f * (stats ? stats->hitRange : 1.0f) /
                       std::max(tr->localScale.x, 0.01f);
  shadow->size = Vector3{across, 1.0f, across};
  shadow->alpha = 0.25f + 0.45f * fallen;
}

// A glowing orange rock with a fiery streak; evolved, a larger violet-blue
// comet with a white-hot core. The patch it leaves is a disc of flickering
// fire; each impact swells a ring, wider and brighter with every level.
// The falling bodies cast no shadow of their own: the meteor draws the one
// that grows (its "shadow" part).
Meteor* Meteor::Build(World& world, Transform* parent, const WeaponLook& look) {
  Meteor* m = BuildRoot<Meteor>(world, parent, "Meteor", "Untagged", 0.0f, look);

  m->PutOnLook(world);

  GameObject* shadow = look.AddPart(world, m->tr, "shadow");
  m->shadow = shadow->GetComponent<Visual>();
  shadow->SetActive(false);
  m->exploded = look.AddPart(world, m->tr, "patch");
  m->patch = m->exploded->GetComponent<Visual>();
  m->exploded->SetActive(false);

  static constexpr unsigned kRings[] = {0xFFB450, 0xFFA040, 0xFF8C30, 0xFF7420, 0xFF5A10, 0x9C8CFF};
  for (int i = 0; i < 6; ++i) {
    const float size = 3.0f + 0.4f * static_cast<float>(i) + (i == 5 ? 1.2f : 0.0f);
    m->particles.push_back(Burst::Build(world, m->tr, "Impact", kRings[i], size, 0.4f));
  }
  return m;
}

}  // namespace swarmfall
