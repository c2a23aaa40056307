/*
 * Places, spins and evolves one orbiting copy and turns its contacts into damage. Build makes it
 * hidden with both looks, Init fixes its type, and SetPrefs gives it statistics, an orbit and a
 * place; until then it deals no damage. Update re-reads the shared statistics for the spin in each
 * running frame, while the motion along the orbit comes from the parent's turning.
 */
#include "weapons/circle_weapon.h"

#include "encounters/damageable.h"
#include "encounters/hit_sources.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "weapons/weapon_look.h"
#include "world/burst.h"
#include "world/spinner.h"

using namespace platform;

namespace swarmfall {

namespace {

// The five rings each take after the weapon whose icon they share: shadow
// blades, buzzing discs, tumbling drill bits, iron balls and fireballs.
struct CircleLook {
  Shape shape;
  Vector3 size;
  Vector3 euler;
  unsigned rgb, evoRgb, hitRgb;
  VisualEffect effect;
  bool unlit;
};

const CircleLook& LookOf(WeaponManager::Weapons w) {
  // Rows stand in the order Circle1 to Circle5, since the index is the distance from Circle1.
  static const CircleLook kLooks[] = {
      {Shape::Diamond, {0.5f, 0.95f, 0.14f}, {90, 0, 0}, 0x9B5CFF, 0x2CE8C8, 0xC8A8FF, VisualEffect::Trail, false},
      {Shape::Cylinder, {0.95f, 0.09f, 0.95f}, {0, 0, 0}, 0xE8B830, 0xFF3C50, 0xFFE08A, VisualEffect::None, false},
      {Shape::Cone, {0.5f, 1.05f, 0.5f}, {90, 0, 0}, 0xF08A24, 0x40D0FF, 0xFFC080, VisualEffect::None, false},
      {Shape::Sphere, {0.85f, 0.85f, 0.85f}, {0, 0, 0}, 0xE0406A, 0xFFD040, 0xFF90B0, VisualEffect::None, false},
      {Shape::Sphere, {0.7f, 0.7f, 0.7f}, {0, 0, 0}, 0xFF6A1A, 0x60A0FF, 0xFFB060, VisualEffect::Glow, true},
  };
  int k = static_cast<int>(w) - static_cast<int>(WeaponManager::Weapons::Circle1);
  if (k < 0 || k > 4) k = 0;
  return kLooks[k];
}

}  // namespace

void CircleWeapon::Init(WeaponManager::Weapons t) {
  type = t;
  gameObject()->SetActive(false);
}

void CircleWeapon::SetPrefs(const CircleStats& s, const WeaponManager::Circle& c, int i) {
  // Kept as pointers: both records must outlive this copy, and a changed damage or rotationSpeed
  // takes effect without another SetPrefs.
  stats = &s;
  circle = &c;
  index = i;
  // With count 4, index 1 gets a yaw of 90 and index 3 gets 270.
  tr->SetLocalEulerAngles(Vector3{0, 360.0f / static_cast<float>(s.count) * static_cast<float>(i), 0});
  tr->localPosition = tr->forward() * c.gap;
  if (const Player* p = Player::scr; p && p->tr) {
    const Vector3 at = p->tr->position();
    // Closer than 0.00001 units there is no direction to look in, so the pivot keeps its rotation.
    if ((at - pivot->position()).sqrMagnitude() > 1e-10f) pivot->LookAt(at);
  }
  SetSpinSpeed();
  setPref = true;
}

// The spin follows the copy's speed along its orbit: radius × turning speed.
void CircleWeapon::SetSpinSpeed() {
  // A gap of 2 at rotationSpeed 180 gives v = 0.36.
  const float v = circle->gap * stats->rotationSpeed / 1000.0f;
  for (Spinner* s : animators) s->speed = animSpeed * v;
}

void CircleWeapon::Pause(bool b) {
  // Stops only the spinners; Circle3's tumble stops through the check in Update.
  for (Spinner* s : animators) s->SetEnabled(!b);
}

void CircleWeapon::Evolve() {
  if (normal) normal->SetActive(false);
  if (evolved) evolved->SetActive(true);
}

void CircleWeapon::Update() {
  const GameManager* gm = GameManager::instance;
  if (!gm || !gm->UpdateCheck(true)) return;
  if (type == WeaponManager::Weapons::Circle3) pivot->Rotate(Vector3{kTumble * Time::deltaTime(), 0, 0});
  // SetSpinSpeed follows stats and circle, which are null before the first SetPrefs.
  if (setPref) SetSpinSpeed();
}

void CircleWeapon::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Damageable") || !stats) return;
  auto* d = other.gameObject()->GetComponent<Damageable>();
  if (!d) return;
  if (particle) particle->Play();
  // The cast needs the circle entries of both enums to have the same numbers; SourceOf in the
  // manager relies on this too.
  d->GetDamage(stats->damage, false, static_cast<HitSources::Source>(static_cast<int>(type)));
}

CircleWeapon* CircleWeapon::Build(World& world, Transform* parent, WeaponManager::Weapons look) {
  const CircleLook& l = LookOf(look);
  GameObject* go = world.CreateObject("Circle", parent, false);
  if (const WeaponManager* roster = WeaponManager::scr) go->layer = roster->weaponLayer;
  auto* c = go->AddComponent<CircleWeapon>();
  c->tr = go->tr();
  c->look_ = look;
  // The volume sits on the copy, not on a body, so the evolved look, 1.3 times larger, does not
  // widen the reach.
  auto* volume = go->AddComponent<SphereCollider>();
  volume->isTrigger = true;
  volume->radius = 0.55f;
  volume->center = Vector3{0, 0.8f, 0};
  GameObject* pivot = world.CreateObject("Pivot", c->tr);
  pivot->layer = go->layer;
  c->pivot = pivot->tr();
  c->pivot->localPosition = Vector3{0, 0.8f, 0};

  auto body = [&](const char* name, bool active, unsigned rgb, float grow) {
    GameObject* b = AddWeaponBody(world, c->pivot, name, active);
    Spinner* spinner = AddWeaponSpin(world, b->tr(), 360.0f);
    // Both bodies' spinners are listed, so the hidden one already has the right speed when Evolve
    // shows it.
    c->animators.push_back(spinner);
    WeaponLook shape;
    shape.shape = l.shape;
    shape.size = l.size * grow;
    shape.euler = l.euler;
    shape.rgb = rgb;
    shape.effect = l.effect;
    shape.unlit = l.unlit;
    AddWeaponShape(world, spinner->transform(), "Body", shape);
    return b;
  };
  c->normal = body("Normal", true, l.rgb, 1.0f);
  c->evolved = body("Evolved", false, l.evoRgb, 1.3f);
  c->particle = Burst::Build(world, c->tr, "Hit", l.hitRgb, 1.6f, 0.2f);
  return c;
}

}  // namespace swarmfall
