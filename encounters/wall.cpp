/*
 * Builds one arena block from a trigger box and two visuals, with the object's origin at the
 * middle of its base. The "Wall" tag is what Throwable::OnTriggerEnter tests before it bounces.
 */
#include "encounters/wall.h"

#include "platform/physics/box_collider.h"
#include "platform/render/visual.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

using namespace platform;

namespace swarmfall {

namespace {
const Color kStone = Color::Hex(0x5B4A6E);  ///< dusky violet blocks, darker than any ground
const Color kCap = Color::Hex(0xE2474B);    ///< a red cap: the arena's edge reads as danger
}  // namespace

Wall* Wall::Build(World& world, Transform* parent, const Wall* templ) {
  GameObject* go = world.CreateObject("Wall", parent, false);
  go->tag = "Wall";
  if (templ) go->layer = templ->gameObject()->layer;
  auto* wall = go->AddComponent<Wall>();
  wall->tr = go->tr();
  auto* box = go->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = Vector3(1.0f, kHeight, 1.0f);
  box->center = Vector3(0, kHeight * 0.5f, 0);
  auto* block = go->AddComponent<Visual>();
  block->shape = Shape::Cube;
  // The heights must add up to kHeight: at 1.6 the block fills 0 to 1.4 and the cap 1.4 to 1.6. At
  // 0.92 wide the block stands 0.04 inside the trigger box on each side, while the cap covers the
  // full unit.
  block->size = Vector3(0.92f, kHeight - 0.2f, 0.92f);
  block->offset = Vector3(0, (kHeight - 0.2f) * 0.5f, 0);
  block->color = kStone;
  GameObject* cap = world.CreateObject("Cap", go->tr());
  auto* top = cap->AddComponent<Visual>();
  top->shape = Shape::Cube;
  top->size = Vector3(1.0f, 0.2f, 1.0f);
  top->offset = Vector3(0, kHeight - 0.1f, 0);
  top->color = kCap;
  top->effect = VisualEffect::Glow;
  top->castShadow = false;
  return wall;
}

}  // namespace swarmfall
