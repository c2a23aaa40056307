/*
 * Runs a pickup that has the game manager gather the experience gems. Drop places and shows it,
 * Arrive triggers the gathering and hides it for the next drop, and Build assembles the object and
 * its look.
 */
#include "encounters/collectable_magnet.h"

#include "platform/render/visual.h"
#include "platform/scene/world.h"
#include "session/game_manager.h"
#include "world/sound_manager.h"

using namespace platform;

namespace swarmfall {

void CollectableMagnet::Init() { InitCollectable(); }

void CollectableMagnet::Drop(bool randPos, bool useRay) {
  PlaceForDrop(randPos, useRay);
  gameObject()->SetActive(true);
}

void CollectableMagnet::Arrive() {
  // With no game manager nothing is gathered, but the pickup still sounds and hides.
  if (GameManager* gm = GameManager::instance) gm->CollectAllXPs();
  SoundManager::PlaySound(SoundType::Pickup, 0.6f, 0.8f);
  gameObject()->SetActive(false);
}

// A red horseshoe standing on end with silver poles, over a sky-blue light.
CollectableMagnet* CollectableMagnet::Build(World& world, Transform* parent, const CollectableMagnet* templ) {
  const float r = templ ? templ->radius : kRadius;
  auto* magnet = BuildPickup<CollectableMagnet>(world, parent, "CollectableMagnet", templ, r, 0x4FC3FF);
  magnet->radius = r;
  GameObject* look = world.CreateObject("Magnet", magnet->tr);
  look->tr()->localPosition = Vector3(0, 0.85f, 0);
  // A quarter turn about x stands the flat ring upright.
  look->tr()->localRotation = Quaternion::Euler(90.0f, 0.0f, 0.0f);
  auto* loop = look->AddComponent<Visual>();
  loop->shape = Shape::Torus;
  loop->size = Vector3(1.1f, 0.45f, 1.1f);
  loop->color = Color::Hex(0xE8302F);
  for (float side : {-0.42f, 0.42f}) {
    // Parented to the magnet, not to the turned ring, so these offsets stay upright: side 0.42
    // with width 0.3 spans x 0.27 to 0.57.
    GameObject* pole = world.CreateObject("Pole", magnet->tr);
    auto* tip = pole->AddComponent<Visual>();
    tip->shape = Shape::Cube;
    tip->size = Vector3(0.3f, 0.32f, 0.34f);
    tip->offset = Vector3(side, 0.24f, 0.0f);
    tip->color = Color::Hex(0xE6EEF5);
  }
  return magnet;
}

}  // namespace swarmfall
