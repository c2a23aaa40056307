/*
 * A crate's bomb pickup, which damages what stands around the player when it arrives. Build makes
 * it hidden, Init records its place beside the owner, Drop lays it out, and the flight inherited
 * from Collectable ends in Arrive. It is hidden afterwards, not destroyed, so the same object
 * serves the next drop.
 */
#include "encounters/collectable_bomb.h"

#include "encounters/damageable.h"
#include "encounters/target_query.h"
#include "platform/render/visual.h"
#include "platform/scene/world.h"
#include "session/player.h"
#include "session/ui_manager.h"
#include "world/sound_manager.h"

using namespace platform;

namespace swarmfall {

void CollectableBomb::Init() { InitCollectable(); }

void CollectableBomb::Drop(bool randPos) {
  // The second argument skips the ground probe.
  PlaceForDrop(randPos, false);
  gameObject()->SetActive(true);
}

void CollectableBomb::Arrive() {
  // The blast is centred on the player; without one it falls back to the pickup's own place.
  const Vector3 at = Player::scr && Player::scr->tr ? Player::scr->tr->position() : tr->position();
  if (TargetQuery* targets = TargetQuery::scr) {
    // bombRange holds half-extents, so the default (8, 5, 16) covers a box of 16 by 10 by 32
    // units.
    enemiesInRange = targets->CheckAreaRect(at, bombRange);
    for (Damageable* d : enemiesInRange) d->GetDamage(kDamage, false, HitSources::Source::Bomb);
  }
  if (UIManager::scr) UIManager::scr->BombFlash();
  SoundManager::PlaySound(SoundType::Explosion, 1.0f, 0.7f);
  gameObject()->SetActive(false);
}

// A black round bomb with a lit fuse, over an orange light.
CollectableBomb* CollectableBomb::Build(World& world, Transform* parent, const CollectableBomb* templ) {
  const float r = templ ? templ->radius : kRadius;
  auto* bomb = BuildPickup<CollectableBomb>(world, parent, "CollectableBomb", templ, r, 0xFF8A1F);
  bomb->radius = r;
  // The template passes on its radius and blast box; the shapes below are built afresh.
  if (templ) bomb->bombRange = templ->bombRange;
  GameObject* look = world.CreateObject("Bomb", bomb->tr);
  auto* ball = look->AddComponent<Visual>();
  ball->shape = Shape::Sphere;
  ball->size = Vector3::one() * 1.0f;
  ball->offset = Vector3(0, 0.6f, 0);
  ball->color = Color::Hex(0x25232B);
  auto* cap = world.CreateObject("Cap", look->tr())->AddComponent<Visual>();
  cap->shape = Shape::Cylinder;
  cap->size = Vector3(0.36f, 0.2f, 0.36f);
  cap->offset = Vector3(0, 1.15f, 0);
  cap->color = Color::Hex(0x6B6775);
  auto* spark = world.CreateObject("Spark", look->tr())->AddComponent<Visual>();
  spark->shape = Shape::Sphere;
  spark->size = Vector3::one() * 0.22f;
  spark->offset = Vector3(0.1f, 1.38f, 0);
  spark->color = Color::Hex(0xFFC233);
  spark->effect = VisualEffect::Glow;
  spark->castShadow = false;
  return bomb;
}

}  // namespace swarmfall
