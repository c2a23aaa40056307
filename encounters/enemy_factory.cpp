/*
 * Checks an enemy template and assembles one hidden enemy from it. CheckEnemyTemplate has to run
 * first: it sends unknown types and out-of-range numbers to the reader's Fail, and CreateEnemy
 * then reads the same keys without testing the number ranges again. CreateEnemy builds the parts
 * before the places that need them, so the Enemy component can be handed pointers to its collider,
 * animator, flash, popdown and agent.
 */
#include "encounters/enemy_factory.h"

#include <string>

#include "encounters/damageable.h"
#include "encounters/enemy.h"
#include "encounters/prefab_fields.h"
#include "platform/animation/animator.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/visual.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "world/animation_popdown.h"
#include "world/hit_flash.h"

using namespace platform;

namespace swarmfall {

namespace {

// Bounded so that sums and percentages of them stay within 32 bits.
constexpr int kMaxEnemyHealth = 10000000;
// At this limit a damage times a percentage still fits a signed 32-bit integer up to 2147 percent.
constexpr int kMaxEnemyDamage = 1000000;

}  // namespace

void CheckEnemyTemplate(const ContentReader& prefab) {
  const std::string type = prefab.String("type");
  bool known = false;
  // The accepted names come from Enemy::TypeName and must match exactly, the same test CreateEnemy
  // uses later to choose the type.
  for (int i = 0; i < Enemy::kTypeCount; ++i) known = known || type == Enemy::TypeName(static_cast<Enemy::Types>(i));
  if (!known) prefab.Fail("type", "one of Enemy1 .. Enemy5");
  prefab.IntIn("baseHealth", 1, kMaxEnemyHealth);
  prefab.IntIn("damage", 0, kMaxEnemyDamage);
  PrefabFields::RequirePositive(prefab, "attackSpeed");
  PrefabFields::RequireNonNegative(prefab, "xpValue");
  PrefabFields::RequirePositive(prefab, "moveSpeed");
  PrefabFields::RequireNonNegative(prefab, "rotationSpeed");
  PrefabFields::RequireDistance(prefab, "attackRange");
  PrefabFields::RequireDistance(prefab, "radius");
  PrefabFields::CheckVisual(prefab.Object("visual"));
}

Enemy* CreateEnemy(World& world, const ContentReader& prefab, Transform* parent) {
  const std::string type = prefab.String("type");
  // Created inactive, so nothing shows while the components are still being added and wired.
  GameObject* go = world.CreateObject(type, parent, false);
  go->tag = "Damageable";
  go->layer = PrefabFields::DamageableLayer();

  const ContentReader look = prefab.Object("visual");
  auto* body = go->AddComponent<Visual>();
  body->shape = PrefabFields::ReadShape(look);
  body->size = look.Vec3("size");
  // Raised by half its height: a body 2 units high moves up 1, which puts the foot of a centred
  // shape at the object's origin.
  body->offset = Vector3(0, body->size.y * 0.5f, 0);
  body->color = look.Colour("color");

  const float radius = prefab.Float("radius");
  auto* volume = go->AddComponent<SphereCollider>();
  volume->isTrigger = true;
  volume->radius = radius;
  // The centre sits one radius up, so a radius of 0.5 covers heights 0 to 1 and the sphere rests
  // on the origin.
  volume->center = Vector3(0, radius, 0);

  auto* animator = go->AddComponent<Animator>();
  // Named up front so that play never grows the parameter list.
  animator->SetBool("Idle", false);
  animator->SetBool("Dead", false);
  animator->SetFloat("DeadBlend", 0.0f);

  auto* flash = go->AddComponent<HitFlash>();
  flash->visual = body;
  auto* popdown = go->AddComponent<AnimationPopdown>();
  popdown->deactiveAtEnd = false;  // the enemy hides itself when it returns to its pool

  go->AddComponent<Damageable>();
  auto* enemy = go->AddComponent<Enemy>();
  // A name that matches no type would leave the component's default type in place, which the
  // template check rules out.
  for (int i = 0; i < Enemy::kTypeCount; ++i)
    if (type == Enemy::TypeName(static_cast<Enemy::Types>(i))) enemy->type = static_cast<Enemy::Types>(i);
  enemy->tr = go->tr();
  enemy->col = volume;
  enemy->animator = animator;
  enemy->hitFlash = flash;
  enemy->animationPopDown = popdown;
  enemy->baseHealth = prefab.Int("baseHealth");
  enemy->damage = prefab.Int("damage");
  enemy->attackSpeed = prefab.Float("attackSpeed");
  enemy->xpValue = prefab.Float("xpValue");
  enemy->moveSpeed = prefab.Float("moveSpeed");
  enemy->rotationSpeed = prefab.Float("rotationSpeed");
  enemy->attackRange = prefab.Float("attackRange");
  auto* agent = go->AddComponent<NavAgent>();
  agent->radius = radius;
  agent->speed = enemy->moveSpeed;
  enemy->agent = agent;
  // Room for one child beyond those present, so parenting the gem under this enemy need not grow
  // the list during play.
  go->tr()->ReserveChildren(static_cast<std::size_t>(go->tr()->childCount()) + 1);  // the gem it carries
  return enemy;
}

}  // namespace swarmfall
