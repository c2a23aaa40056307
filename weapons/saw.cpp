/*
 * Builds a saw blade, aims and spins it, and passes damage to what enters its trigger. Build gives
 * the normal and the evolved body a spinner each and lists both in `animators`, so SetSaw and
 * Pause reach the hidden body as well as the visible one. SawManager must place the blade before
 * it calls SetSaw, because the aim is worked out from the blade's position at that moment.
 */
#include "weapons/saw.h"

#include "encounters/damageable.h"
#include "platform/physics/collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "session/player.h"
#include "weapons/manager.h"
#include "weapons/weapon_look.h"
#include "world/spinner.h"

using namespace platform;

namespace swarmfall {

void Saw::Init() { gameObject()->SetActive(false); }

void Saw::SetSaw(const SawStats& stats) {
  if (const Player* p = Player::scr; p && p->tr) {
    const Vector3 at = p->tr->position(), me = pivot->position();
    // LookAt needs two distinct points; the limit on the squared distance skips the turn when they
    // are within 0.00001 units.
    if ((at - me).sqrMagnitude() > 1e-10f) pivot->LookAt(at);
  }
  // A ring speed of 180 gives 180 / 90 = 2, twice the animation's own pace.
  for (Spinner* s : animators) s->speed = stats.rotationSpeed / kAnimationTurn;
}

void Saw::Pause(bool b) {
  // The speed set by SetSaw is left alone, so resuming needs no new call to it.
  for (Spinner* s : animators) s->SetEnabled(!b);
}

void Saw::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Damageable") || !manager) return;
  if (auto* d = other.gameObject()->GetComponent<Damageable>())
    d->GetDamage(manager->Damage(), false, HitSources::Source::Saw);
}

// A steel disc with teeth round its rim, spinning flat above the ground;
// evolved, a larger crimson disc with glowing teeth.
Saw* Saw::Build(World& world, Transform* parent) {
  Saw* s = BuildRoot<Saw>(world, parent, "Saw", "Untagged", 0.7f);
  auto* volume = s->gameObject()->AddComponent<SphereCollider>();
  volume->isTrigger = true;
  volume->radius = 0.65f;
  volume->center = Vector3{0, 0.7f, 0};

  auto body = [&](const char* name, bool active, unsigned discRgb, unsigned teethRgb, float across, bool glow) {
    GameObject* b = AddWeaponBody(world, s->pivot, name, active);
    Spinner* spinner = AddWeaponSpin(world, b->tr(), 720.0f);
    s->animators.push_back(spinner);
    Transform* spin = spinner->transform();
    WeaponLook disc;
    disc.shape = Shape::Cylinder;
    disc.size = Vector3{across, 0.08f, across};
    disc.rgb = discRgb;
    AddWeaponShape(world, spin, "Disc", disc);
    WeaponLook hub;
    hub.shape = Shape::Cylinder;
    hub.size = Vector3{across * 0.3f, 0.14f, across * 0.3f};
    hub.rgb = 0x30343C;
    AddWeaponShape(world, spin, "Hub", hub);
    for (int i = 0; i < 8; ++i) {
      WeaponLook tooth;
      tooth.shape = Shape::Diamond;
      tooth.size = Vector3{0.16f, 0.1f, 0.24f};
      tooth.euler = Vector3{0, 45.0f * static_cast<float>(i), 0};
      // Each tooth is pushed out along the same angle it is turned by, so its long side points
      // away from the hub. For i = 2 the angle is 90 degrees and, with a disc 1.1 across, the
      // tooth sits 0.55 along +X, right on the rim.
      const Vector3 out = Quaternion::Euler(0, 45.0f * static_cast<float>(i), 0) * Vector3::forward();
      tooth.offset = out * (across * 0.5f);
      tooth.rgb = teethRgb;
      if (glow) {
        tooth.unlit = true;
        tooth.effect = VisualEffect::Glow;
      }
      AddWeaponShape(world, spin, "Tooth", tooth);
    }
    return b;
  };
  s->normal = body("Normal", true, 0xC9D3DE, 0xEEF3F8, 1.1f, false);
  s->evolved = body("Evolved", false, 0xD8283C, 0xFFC83C, 1.45f, true);
  return s;
}

}  // namespace swarmfall
