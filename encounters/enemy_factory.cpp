#include "encounters/enemy_factory.h"

#include <string>

#include "encounters/damageable.h"
#include "encounters/enemy.h"
#include "platform/animation/animator.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/visual.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "session/game_manager.h"
#include "world/animation_popdown.h"
#include "world/hit_flash.h"


using namespace platform;

namespace swarmfall {

namespace {

constexpr int kDefaultDamageableLayer = 8;
// Bounded so that sums and percentages of them stay within 32 bits.
constexpr int kMaxEnemyHealth = 10000000;
constexpr int kMaxEnemyDamage = 1000000;

struct ShapeName {
  const char* name;
  Shape shape;
};
constexpr ShapeName kShapes[] = {
    {"Cube", Shape::Cube},       {"Sphere", Shape::Sphere}, {"Capsule", Shape::Capsule},
    {"Cylinder", Shape::Cylinder}, {"Cone", Shape::Cone},   {"Diamond", Shape::Diamond},
    {"Torus", Shape::Torus},
};

Shape ReadShape(const ContentReader& visual) {
  const std::string name = visual.String("shape");
  for (const auto& s : kShapes)
    if (name == s.name) return s.shape;
  visual.Fail("shape", "one of Cube, Sphere, Capsule, Cylinder, Cone, Diamond, Torus");
}

// The first layer of the session's damageable mask: where the roster's queries look.
int DamageableLayer() {
  const GameManager* gm = GameManager::instance;
  const std::uint32_t mask = gm ? gm->damageableMask : 0u;
  for (int i = 0; i < 32; ++i)
    if ((mask >> i) & 1u) return i;
  return kDefaultDamageableLayer;
}

void RequirePositive(const ContentReader& r, const char* key) {
  if (!(r.Float(key) > 0.0f)) r.Fail(key, "a number > 0");
}

void RequireNonNegative(const ContentReader& r, const char* key) {
  if (r.Float(key) < 0.0f) r.Fail(key, "a number >= 0");
}

}  // namespace

void CheckEnemyTemplate(const ContentReader& prefab) {
  const std::string type = prefab.String("type");
  bool known = false;
  for (int i = 0; i < Enemy::kTypeCount; ++i) known = known || type == Enemy::TypeName(static_cast<Enemy::Types>(i));
  if (!known) prefab.Fail("type", "one of Enemy1 .. Enemy5");
  prefab.IntIn("baseHealth", 1, kMaxEnemyHealth);
  prefab.IntIn("damage", 0, kMaxEnemyDamage);
  RequirePositive(prefab, "attackSpeed");
  RequireNonNegative(prefab, "xpValue");
  RequirePositive(prefab, "moveSpeed");
  RequireNonNegative(prefab, "rotationSpeed");
  RequirePositive(prefab, "attackRange");
  RequirePositive(prefab, "radius");
  const ContentReader visual = prefab.Object("visual");
  ReadShape(visual);
  const Vector3 size = visual.Vec3("size");
  if (!(size.x > 0 && size.y > 0 && size.z > 0)) visual.Fail("size", "three sizes > 0");
  visual.Colour("color");
}

Enemy* CreateEnemy(World& world, const ContentReader& prefab, Transform* parent) {
  const std::string type = prefab.String("type");
  GameObject* go = world.CreateObject(type, parent, false);
  go->tag = "Damageable";
  go->layer = DamageableLayer();

  const ContentReader look = prefab.Object("visual");
  auto* body = go->AddComponent<Visual>();
  body->shape = ReadShape(look);
  body->size = look.Vec3("size");
  body->offset = Vector3(0, body->size.y * 0.5f, 0);
  body->color = look.Colour("color");

  const float radius = prefab.Float("radius");
  auto* volume = go->AddComponent<SphereCollider>();
  volume->isTrigger = true;
  volume->radius = radius;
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
  go->tr()->ReserveChildren(static_cast<std::size_t>(go->tr()->childCount()) + 1);  // the gem it carries
  return enemy;
}

}  // namespace swarmfall
