#include "encounters/collectable_health.h"

#include "encounters/prefab_fields.h"
#include "platform/random/random.h"
#include "platform/render/visual.h"
#include "platform/scene/world.h"
#include "session/player.h"
#include "world/sound_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

constexpr unsigned kBone = 0xF4EBDD;

// One shape of a look, placed at `at` in its parent's space and turned by `euler`.
Visual* Part(World& world, Transform* parent, Shape shape, Vector3 size, Vector3 at, unsigned rgb,
             Vector3 euler = {}) {
  PrefabFields::ShapeLook part{
      .name = "Part", .shape = shape, .size = size, .euler = euler, .offset = at, .color = Color::Hex(rgb)};
  return PrefabFields::AddShape(world, parent, part)->GetComponent<Visual>();
}

// A ham with its bone, a drumstick, and a thick steak.
void BuildMeats(World& world, CollectableHealth& health) {
  GameObject* ham = world.CreateObject("Ham", health.tr, false);
  Part(world, ham->tr(), Shape::Capsule, {0.75f, 1.1f, 0.75f}, {0.1f, 0.5f, 0}, 0xC9573E, {0, 0, 90});
  Part(world, ham->tr(), Shape::Cylinder, {0.22f, 0.5f, 0.22f}, {-0.65f, 0.5f, 0}, kBone, {0, 0, 90});
  GameObject* drumstick = world.CreateObject("Drumstick", health.tr, false);
  Part(world, drumstick->tr(), Shape::Sphere, {0.85f, 0.85f, 0.85f}, {0, 0.55f, -0.15f}, 0xB8602F);
  Part(world, drumstick->tr(), Shape::Capsule, {0.2f, 0.8f, 0.2f}, {0, 0.55f, 0.45f}, kBone, {90, 0, 0});
  GameObject* steak = world.CreateObject("Steak", health.tr, false);
  Part(world, steak->tr(), Shape::Sphere, {1.05f, 0.45f, 0.85f}, {0, 0.4f, 0}, 0xA8382B);
  Part(world, steak->tr(), Shape::Cube, {0.95f, 0.12f, 0.14f}, {0, 0.58f, 0}, kBone);
  health.meats = {ham, drumstick, steak};
}

}  // namespace

void CollectableHealth::Init() {
  InitCollectable();
  if (!meats.empty() && meats[0]) meats[0]->SetActive(false);
}

void CollectableHealth::Drop(bool randPos, bool useRay) {
  PlaceForDrop(randPos, useRay);
  // The look of an earlier drop that was never picked up gives way to the new one.
  if (rand < static_cast<int>(meats.size())) meats[static_cast<std::size_t>(rand)]->SetActive(false);
  rand = Random::Range(0, 3);
  if (rand < static_cast<int>(meats.size())) meats[static_cast<std::size_t>(rand)]->SetActive(true);
  gameObject()->SetActive(true);
}

void CollectableHealth::Arrive() {
  if (Player::scr) Player::scr->Heal(kHealPercent, false);
  if (rand < static_cast<int>(meats.size())) meats[static_cast<std::size_t>(rand)]->SetActive(false);
  SoundManager::PlaySound(SoundType::Pickup, 0.6f, 1.2f);
  gameObject()->SetActive(false);
}

// One of three meats under a green cross, over a green light.
CollectableHealth* CollectableHealth::Build(World& world, Transform* parent, const CollectableHealth* templ) {
  const float r = templ ? templ->radius : kRadius;
  auto* health = BuildPickup<CollectableHealth>(world, parent, "CollectableHealth", templ, r, 0x4CFF7A);
  health->radius = r;
  BuildMeats(world, *health);
  Visual* bar = Part(world, health->tr, Shape::Cube, {0.6f, 0.18f, 0.18f}, {0, 1.6f, 0}, 0x37E05F);
  bar->effect = VisualEffect::Glow;
  bar->castShadow = false;
  Visual* post = Part(world, health->tr, Shape::Cube, {0.18f, 0.6f, 0.18f}, {0, 1.6f, 0}, 0x37E05F);
  post->castShadow = false;
  return health;
}

}  // namespace swarmfall
