#include "encounters/prefab_fields.h"

#include <cstdint>
#include <string>

#include "session/game_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

constexpr int kDefaultDamageableLayer = 8;

struct ShapeName {
  const char* name;
  Shape shape;
};
constexpr ShapeName kShapes[] = {
    {"Cube", Shape::Cube},       {"Sphere", Shape::Sphere}, {"Capsule", Shape::Capsule},
    {"Cylinder", Shape::Cylinder}, {"Cone", Shape::Cone},   {"Diamond", Shape::Diamond},
    {"Torus", Shape::Torus},
};

}  // namespace

void PrefabFields::RequirePositive(const ContentReader& r, const char* key) {
  if (!(r.Float(key) > 0.0f)) r.Fail(key, "a number > 0");
}

void PrefabFields::RequireDistance(const ContentReader& r, const char* key) { (void)r.FloatIn(key, 0.001f, kMaxDistance); }

void PrefabFields::RequireNonNegative(const ContentReader& r, const char* key) {
  if (r.Float(key) < 0.0f) r.Fail(key, "a number >= 0");
}

Shape PrefabFields::ReadShape(const ContentReader& visual) {
  const std::string name = visual.String("shape");
  for (const auto& s : kShapes)
    if (name == s.name) return s.shape;
  visual.Fail("shape", "one of Cube, Sphere, Capsule, Cylinder, Cone, Diamond, Torus");
}

void PrefabFields::CheckVisual(const ContentReader& visual) {
  ReadShape(visual);
  const Vector3 size = visual.Vec3("size");
  if (!(size.x > 0 && size.y > 0 && size.z > 0)) visual.Fail("size", "three sizes > 0");
  visual.Colour("color");
}

int PrefabFields::DamageableLayer() {
  const GameManager* gm = GameManager::instance;
  const std::uint32_t mask = gm ? gm->damageableMask : 0u;
  for (int i = 0; i < 32; ++i)
    if ((mask >> i) & 1u) return i;
  return kDefaultDamageableLayer;
}

}  // namespace swarmfall
