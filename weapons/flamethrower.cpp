#include "weapons/flamethrower.h"

#include "platform/math/mathf.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "weapons/flamethrower_manager.h"
#include "weapons/weapon_look.h"

using namespace platform;

namespace swarmfall {

void Flamethrower::Init() {
  if (const WeaponManager* roster = WeaponManager::scr) manager = roster->flamethrowerManager;
  ReadyOccupants();
  gameObject()->SetActive(false);
}

// The radius comes from the statistics in force.
void Flamethrower::Activate() {
  // The cast is unchecked, so `manager` must be a FlamethrowerManager; when it is null the flame
  // keeps the size it has.
  if (const auto* m = static_cast<const FlamethrowerManager*>(manager)) {
    const float r = m->currentStats.radius;
    col->radius = r;
    canvas->localScale = Vector3{r, r, r};
  }
  // Activate may run again to resize the flame; the flag keeps later calls from moving it out a
  // second time.
  if (!roaming_) {
    roaming_ = true;
    LeaveForWorld();
  }
  gameObject()->SetActive(true);
}

void Flamethrower::Update() {
  // The base update comes before the checks, so it still runs on frames when the flame does not
  // wander.
  AreaWeapon::Update();
  GameManager* gm = GameManager::instance;
  const Player* p = Player::scr;
  // The empty test protects both the index below and the remainder by the list's size.
  if (!gm || !p || !p->tr || wanderPoints.empty() || !gm->UpdateCheck(true)) return;
  const float dt = Time::deltaTime();
  // Worked out anew each frame: a player at (10, 0, 5) with the offset (3, 0, -2) gives (13, 0,
  // 3).
  currentTarget = p->tr->position() + wanderPoints[static_cast<std::size_t>(wanderIndex)];
  const Vector3 at = Vector3::MoveTowards(tr->position(), currentTarget, kSpeed * dt);
  tr->SetPosition(at);
  // Turns by a share of what is left, about 0.083 at 60 frames per second, so the turn slows as it
  // nears its end. The clamp makes frames of 0.2 s or longer finish it without overshooting.
  tr->SetRotation(Quaternion::Lerp(tr->rotation(), GameManager::LookAt(at, currentTarget, false),
                                   Mathf::Clamp01(kTurnRate * dt)));
  // The remainder closes the loop: with three points, index 2 is followed by 0.
  if (Vector3::Distance(at, currentTarget) < kArrived)
    wanderIndex = (wanderIndex + 1) % static_cast<int>(wanderPoints.size());
}

// A cone of fire blown forward over a disc of burning ground, sized so that
// at scale 1 the disc is the sphere of radius 1; evolved (the Blue Inferno),
// a longer blue cone with a white-hot core over blue burning ground ringed
// with light.
Flamethrower* Flamethrower::Build(World& world, Transform* parent, const WeaponLook& look) {
  Flamethrower* f = BuildRoot<Flamethrower>(world, parent, "Flamethrower", "Flamethrower", 0.0f, look);
  f->col = f->gameObject()->AddComponent<SphereCollider>();
  f->col->isTrigger = true;
  f->col->radius = 1.0f;

  GameObject* canvas = world.CreateObject("Flame", f->pivot);
  canvas->layer = f->gameObject()->layer;
  f->canvas = canvas->tr();
  f->PutOnLook(world, f->canvas);
  return f;
}

}  // namespace swarmfall
