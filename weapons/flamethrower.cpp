#include "weapons/flamethrower.h"

#include "platform/math/mathf.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/visual.h"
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
  if (const auto* m = static_cast<const FlamethrowerManager*>(manager)) {
    const float r = m->currentStats.radius;
    col->radius = r;
    canvas->localScale = Vector3{r, r, r};
  }
  if (!roaming_) {
    roaming_ = true;
    LeaveForWorld();
  }
  gameObject()->SetActive(true);
}

void Flamethrower::Update() {
  AreaWeapon::Update();
  GameManager* gm = GameManager::instance;
  const Player* p = Player::scr;
  if (!gm || !p || !p->tr || wanderPoints.empty() || !gm->UpdateCheck(true)) return;
  const float dt = Time::deltaTime();
  currentTarget = p->tr->position() + wanderPoints[static_cast<std::size_t>(wanderIndex)];
  const Vector3 at = Vector3::MoveTowards(tr->position(), currentTarget, kSpeed * dt);
  tr->SetPosition(at);
  tr->SetRotation(Quaternion::Lerp(tr->rotation(), GameManager::LookAt(at, currentTarget, false),
                                   Mathf::Clamp01(kTurnRate * dt)));
  if (Vector3::Distance(at, currentTarget) < kArrived)
    wanderIndex = (wanderIndex + 1) % static_cast<int>(wanderPoints.size());
}

namespace {

// The evolved body, drawn like the normal one in blue fire.
void BuildInferno(World& world, Flamethrower* f, WeaponLook ground, WeaponLook cone, WeaponLook core) {
  f->evolved = AddWeaponBody(world, f->canvas, "Evolved", false);
  Transform* body = f->evolved->tr();
  ground.rgb = 0x2F6BFF;
  ground.alpha = 0.75f;
  AddWeaponShape(world, body, "Burning", ground)->GetComponent<Visual>()->layerOrder = 2;
  WeaponLook ring = ground;
  ring.shape = Shape::Ring;
  ring.offset = Vector3{0, 0.05f, 0};
  ring.rgb = 0x8FD8FF;
  ring.effect = VisualEffect::None;
  ring.alpha = 0.8f;
  AddWeaponShape(world, body, "Ring", ring)->GetComponent<Visual>()->layerOrder = 3;
  cone.size = Vector3{1.3f, 2.4f, 1.3f};
  cone.offset = Vector3{0, 0.6f, 0.25f};
  cone.rgb = 0x3C7CFF;
  AddWeaponShape(world, body, "Cone", cone)->GetComponent<Visual>()->castShadow = false;
  core.size = Vector3{0.65f, 1.6f, 0.65f};
  core.offset = Vector3{0, 0.6f, 0.0f};
  core.rgb = 0xD8F6FF;
  AddWeaponShape(world, body, "Core", core)->GetComponent<Visual>()->castShadow = false;
}

}  // namespace

// A cone of fire blown forward over a disc of burning ground, sized so that
// at scale 1 the disc is the sphere of radius 1; evolved (the Blue Inferno),
// a longer blue cone with a white-hot core over blue burning ground ringed
// with light.
Flamethrower* Flamethrower::Build(World& world, Transform* parent) {
  Flamethrower* f = BuildRoot<Flamethrower>(world, parent, "Flamethrower", "Flamethrower", 0.0f);
  f->col = f->gameObject()->AddComponent<SphereCollider>();
  f->col->isTrigger = true;
  f->col->radius = 1.0f;

  GameObject* canvas = world.CreateObject("Flame", f->pivot);
  canvas->layer = f->gameObject()->layer;
  f->canvas = canvas->tr();
  f->normal = AddWeaponBody(world, f->canvas, "Normal", true);
  WeaponLook ground;
  ground.shape = Shape::Disc;
  ground.size = Vector3{2.0f, 1.0f, 2.0f};
  ground.offset = Vector3{0, 0.03f, 0};
  ground.rgb = 0xFF6A1A;
  ground.effect = VisualEffect::Burning;
  ground.unlit = true;
  ground.alpha = 0.7f;
  AddWeaponShape(world, f->normal->tr(), "Burning", ground)->GetComponent<Visual>()->layerOrder = 2;
  WeaponLook cone;
  cone.shape = Shape::Cone;
  cone.size = Vector3{1.1f, 1.9f, 1.1f};
  cone.euler = Vector3{-90, 0, 0};  // the tip behind, the wide mouth ahead
  cone.offset = Vector3{0, 0.55f, 0.1f};
  cone.rgb = 0xFF4A14;  // redder than the ground, so the cone stands out over it
  cone.effect = VisualEffect::Burning;
  cone.unlit = true;
  AddWeaponShape(world, f->normal->tr(), "Cone", cone)->GetComponent<Visual>()->castShadow = false;
  WeaponLook core = cone;
  core.size = Vector3{0.55f, 1.2f, 0.55f};
  core.offset = Vector3{0, 0.55f, -0.1f};
  core.rgb = 0xFFE070;
  core.effect = VisualEffect::Glow;
  AddWeaponShape(world, f->normal->tr(), "Core", core)->GetComponent<Visual>()->castShadow = false;
  BuildInferno(world, f, ground, cone, core);
  return f;
}

}  // namespace swarmfall
