/*
 * Assembles a weapon's visible body as a chain of child objects: a body under the pivot,
 * optionally a spinner under the body, and shapes under either. Each helper copies its parent's
 * layer, so the layer set on the root reaches every part.
 */
#include "weapons/weapon_look.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "world/spinner.h"

using namespace platform;

namespace swarmfall {

GameObject* AddWeaponBody(World& world, Transform* pivot, const char* name, bool active) {
  GameObject* go = world.CreateObject(name, pivot, active);
  if (pivot) go->layer = pivot->gameObject()->layer;
  return go;
}

Spinner* AddWeaponSpin(World& world, Transform* body, float degreesPerSecond) {
  // Spinning a separate child leaves the body's own rotation free.
  GameObject* spin = world.CreateObject("Spin", body);
  if (body) spin->layer = body->gameObject()->layer;
  auto* spinner = spin->AddComponent<Spinner>();
  spinner->degreesPerSecond = degreesPerSecond;
  return spinner;
}

GameObject* AddWeaponShape(World& world, Transform* parent, const char* name, const WeaponLook& look) {
  GameObject* go = world.CreateObject(name, parent);
  if (parent) go->layer = parent->gameObject()->layer;
  // Offset and angles are local, so the shape follows its parent's movement, turn and scale.
  go->tr()->localPosition = look.offset;
  go->tr()->SetLocalEulerAngles(look.euler);
  auto* v = go->AddComponent<Visual>();
  v->shape = look.shape;
  v->size = look.size;
  v->color = Color::Hex(look.rgb);
  v->effect = look.effect;
  v->unlit = look.unlit;
  v->alpha = look.alpha;
  return go;
}

}  // namespace swarmfall
