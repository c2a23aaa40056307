/*
 * Turns template data into bosses and crates. The check functions read a template's keys against
 * their limits and drop the values; the create functions read the keys again with no limits of
 * their own, so a template has to pass its check first. A boss is put together on an inactive
 * object, from its Boss component and settings through the trigger sphere and body to the hit
 * flash. The flash finds its visual by child position, which ties CreateBoss to the order in which
 * BuildBody adds shapes.
 */
#include "encounters/boss_factory.h"

#include <string>

#include "encounters/boss.h"
#include "encounters/crate.h"
#include "encounters/damageable.h"
#include "encounters/prefab_fields.h"
#include "platform/animation/animator.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/visual.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "world/hit_flash.h"

using namespace platform;

namespace swarmfall {

namespace {

// Bounded so that sums and percentages of them stay within 32 bits, and the
// pools within what a scene holds.
constexpr int kMaxHealth = 10000000;
constexpr int kMaxDamage = 1000000;
constexpr int kMaxBullets = 64;
constexpr int kMaxPool = 512;
constexpr int kMaxArena = 200;

// The offset goes into the Visual and the new object's own transform is left alone, so a caller
// can still turn the part through the returned pointer, as the horns do.
Visual* Part(World& world, Transform* parent, Shape shape, Vector3 size, Vector3 offset, Color c, VisualEffect fx) {
  auto* v = world.CreateObject("Part", parent)->AddComponent<Visual>();
  v->shape = shape;
  v->size = size;
  v->offset = offset;
  v->color = c;
  v->effect = fx;
  return v;
}

// The body from the template, crowned with horns, glowing eyes and a belt,
// so that it reads as the boss at a glance beside the horde.
GameObject* BuildBody(World& world, Transform* parent, const ContentReader& look) {
  GameObject* body = world.CreateObject("Body", parent);
  const Vector3 size = look.Vec3("size");
  const Color colour = look.Colour("color");
  // The torso has to be the body's first child, because CreateBoss hands GetChild(0) to the hit
  // flash. The offset of half its height stands it on the parent's origin.
  Part(world, body->tr(), PrefabFields::ReadShape(look), size, {0, size.y * 0.5f, 0}, colour, VisualEffect::None);
  const float top = size.y * 0.9f;
  // For a size of (2, 3, 2) the horns sit at x = ±0.6, y = 2.7 + 0.36 = 3.06, and the eyes at x =
  // ±0.4, y = 2.16, z = 0.92.
  for (float side : {-1.0f, 1.0f}) {
    auto* horn = Part(world, body->tr(), Shape::Cone, {size.x * 0.18f, size.y * 0.35f, size.x * 0.18f},
                      {side * size.x * 0.3f, top + size.y * 0.12f, 0}, Color::Hex(0xF2E6C9), VisualEffect::None);
    // Side -1 gets +18 degrees and side 1 gets -18, so the horns mirror each other.
    horn->gameObject()->tr()->localRotation = Quaternion::Euler(0, 0, -side * 18.0f);
    Part(world, body->tr(), Shape::Sphere, {size.x * 0.16f, size.x * 0.16f, size.x * 0.1f},
         {side * size.x * 0.2f, size.y * 0.72f, size.z * 0.46f}, Color::Hex(0xFFE94D), VisualEffect::Glow)
        ->castShadow = false;
  }
  Part(world, body->tr(), Shape::Cylinder, {size.x * 1.04f, size.y * 0.08f, size.z * 1.04f}, {0, size.y * 0.42f, 0},
       Color::Hex(0x2A1633), VisualEffect::None);
  return body;
}

}  // namespace

// The match is exact and case-sensitive. On failure `out` keeps its old value, so callers set it
// beforehand.
bool ParseArenaType(const std::string& name, int& out) {
  if (name == "Rectangle") out = static_cast<int>(Boss::ArenaTypes::Rectangle);
  else if (name == "Circle") out = static_cast<int>(Boss::ArenaTypes::Circle);
  else return false;
  return true;
}

void CheckBossTemplate(const ContentReader& prefab) {
  // CreateBoss also uses this string as the name of the boss object.
  if (prefab.String("type") != Boss::TypeName(Boss::Types::Boss1)) prefab.Fail("type", "Boss1");
  int arena = 0;
  if (!ParseArenaType(prefab.String("arenaType"), arena)) prefab.Fail("arenaType", "\"Rectangle\" or \"Circle\"");
  prefab.IntIn("baseHealth", 1, kMaxHealth);
  prefab.IntIn("damage", 0, kMaxDamage);
  prefab.IntIn("wallDamage", 0, kMaxDamage);
  PrefabFields::RequirePositive(prefab, "cooldown");
  PrefabFields::RequireNonNegative(prefab, "xpValue");
  PrefabFields::RequireNonNegative(prefab, "moveSpeed");
  PrefabFields::RequireNonNegative(prefab, "rotationSpeed");
  prefab.IntIn("bulletCount", 1, kMaxBullets);
  PrefabFields::RequirePositive(prefab, "bulletSpeed");
  PrefabFields::RequirePositive(prefab, "bulletLifeTime");
  prefab.Vec3("throwCenter");
  prefab.IntIn("poolCount", 1, kMaxPool);
  prefab.IntIn("size", 4, kMaxArena);
  PrefabFields::RequireDistance(prefab, "radius");
  PrefabFields::CheckVisual(prefab.Object("visual"));
}

void CheckCrateTemplate(const ContentReader& prefab) {
  // Crate::Break draws 0 to 99 and drops a pickup when the draw is at most dropRate: -1 never
  // drops, 0 drops once in a hundred breaks, and 99 and 100 both drop on every break.
  prefab.IntIn("dropRate", -1, 100);
  PrefabFields::RequireDistance(prefab, "size");
}

Boss* CreateBoss(World& world, const ContentReader& prefab, Transform* parent) {
  GameObject* go = world.CreateObject(prefab.String("type"), parent, false);
  go->tag = "Damageable";
  go->layer = PrefabFields::DamageableLayer();
  auto* boss = go->AddComponent<Boss>();
  boss->tr = go->tr();
  int arena = 0;
  // The result is ignored: an unknown name would leave 0, a Rectangle arena, and CheckBossTemplate
  // is where such a name is reported.
  ParseArenaType(prefab.String("arenaType"), arena);
  boss->arenaType = static_cast<Boss::ArenaTypes>(arena);
  boss->baseHealth = prefab.Int("baseHealth");
  boss->damage = prefab.Int("damage");
  boss->wallDamage = prefab.Int("wallDamage");
  boss->cooldown = prefab.Float("cooldown");
  boss->xpValue = prefab.Float("xpValue");
  boss->moveSpeed = prefab.Float("moveSpeed");
  boss->rotationSpeed = prefab.Float("rotationSpeed");
  boss->bulletCount = prefab.Int("bulletCount");
  boss->bulletSpeed = prefab.Float("bulletSpeed");
  boss->bulletLifeTime = prefab.Float("bulletLifeTime");
  boss->throwCenter = prefab.Vec3("throwCenter");
  boss->poolCount = prefab.Int("poolCount");
  boss->size = prefab.Int("size");

  const float radius = prefab.Float("radius");
  auto* volume = go->AddComponent<SphereCollider>();
  volume->isTrigger = true;
  volume->radius = radius;
  // Raised by its own radius, so the sphere rests on the boss's origin: a radius of 1.5 covers
  // heights 0 to 3.
  volume->center = Vector3(0, radius, 0);
  boss->col = volume;
  GameObject* body = BuildBody(world, go->tr(), prefab.Object("visual"));
  boss->body = body;
  auto* animator = go->AddComponent<Animator>();
  animator->SetBool("Idle", false);
  boss->animator = animator;
  auto* flash = go->AddComponent<HitFlash>();
  flash->visual = body->tr()->GetChild(0)->gameObject()->GetComponent<Visual>();
  boss->hitFlash = flash;
  go->AddComponent<Damageable>();
  return boss;
}

Crate* CreateCrate(World& world, const ContentReader& prefab, Transform* parent) {
  // The crate still needs Crate::Init, which builds its pickups and records where its pieces
  // belong.
  Crate* crate = Crate::Build(world, parent, prefab.Float("size"), PrefabFields::DamageableLayer());
  crate->dropRate = prefab.Int("dropRate");
  return crate;
}

}  // namespace swarmfall
