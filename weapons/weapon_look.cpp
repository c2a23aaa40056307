/*
 * Turns a weapon's look content into plain records, then builds scene objects from those records.
 * Reading and building are separate steps: Read parses and range-checks both bodies and the parts
 * without touching the world, and Add and AddPart work from the stored result, so they need no
 * content reader.
 */
#include "weapons/weapon_look.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "world/spinner.h"

using namespace platform;

namespace swarmfall {

namespace {

constexpr float kMaxScale = 10.0f;        ///< a body's "scale"
constexpr float kMaxSpinSpeed = 7200.0f;  ///< degrees per second

WeaponLook::Body ReadBody(const ContentReader& r) {
  WeaponLook::Body b;
  b.name = r.String("name");
  if (r.Has("position")) b.position = r.Vec3("position");
  // The scale reaches the fixed and the spinning shapes but not the position: with scale 1.35, a
  // body at height 0.9 stays at 0.9.
  const float scale = r.Has("scale") ? r.FloatIn("scale", 0.01f, kMaxScale) : 1.0f;
  if (r.Has("shapes")) PrefabFields::ReadShapes(r, "shapes", scale, b.shapes);
  if (r.Has("spin")) {
    const ContentReader spin = r.Object("spin");
    b.spins = true;
    b.spinSpeed = spin.FloatIn("speed", -kMaxSpinSpeed, kMaxSpinSpeed);
    PrefabFields::ReadShapes(spin, "shapes", scale, b.spinShapes);
  }
  // Shapes under the spin alone are enough.
  if (b.shapes.empty() && b.spinShapes.empty()) r.Fail("shapes", "at least one shape");
  return b;
}

GameObject* ChildOnLayer(World& world, Transform* parent, const std::string& name, bool active) {
  GameObject* go = world.CreateObject(name, parent, active);
  // The layer is copied once, here, so the parent must already be on its final layer.
  if (parent) go->layer = parent->gameObject()->layer;
  return go;
}

}  // namespace

WeaponLook WeaponLook::Read(const ContentReader& look) {
  WeaponLook l;
  l.normal = ReadBody(look.Object("normal"));
  l.evolved = ReadBody(look.Object("evolved"));
  if (look.Has("parts")) {
    const ContentReader parts = look.Object("parts");
    for (const auto& item : parts.json().items()) l.parts[item.key()] = PrefabFields::ReadShapeLook(parts.Object(item.key()), 1.0f);
  }
  return l;
}

WeaponLook::Built WeaponLook::Add(World& world, Transform* parent, const Body& body, bool active) {
  Built b;
  b.body = ChildOnLayer(world, parent, body.name, active);
  b.body->tr()->localPosition = body.position;
  for (const PrefabFields::ShapeLook& s : body.shapes) PrefabFields::AddShape(world, b.body->tr(), s);
  if (!body.spins) return b;
  // Parented to the body, so it takes the body's layer and moves with it, while the body's own
  // shapes stay still as it turns.
  GameObject* spin = ChildOnLayer(world, b.body->tr(), "Spin", true);
  b.spin = spin->AddComponent<Spinner>();
  b.spin->degreesPerSecond = body.spinSpeed;
  for (const PrefabFields::ShapeLook& s : body.spinShapes) PrefabFields::AddShape(world, spin->tr(), s);
  return b;
}

GameObject* WeaponLook::AddPart(World& world, Transform* parent, const char* name) const {
  // The map's transparent comparison finds the name without building a std::string.
  const auto it = parts.find(name);
  return it != parts.end() ? PrefabFields::AddShape(world, parent, it->second) : nullptr;
}

}  // namespace swarmfall
