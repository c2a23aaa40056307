/*
 * Reads and checks template fields, turns shape and effect names into enum values, and builds
 * scene objects from shape entries. ReadShapes walks an array, has ReadShapeLook read each entry
 * and expands rings into separate copies; AddShape then makes one object from one finished look.
 * Bad values go to the reader's Fail, which must not return, since ReadShape and ReadEffect have
 * no value to give after it.
 */
#include "encounters/prefab_fields.h"

#include <cstdint>
#include <string>

#include "platform/math/quaternion.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "session/game_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

// Used when there is no GameManager or its damageable mask is empty.
constexpr int kDefaultDamageableLayer = 8;

struct ShapeName {
  const char* name;
  Shape shape;
};
constexpr ShapeName kShapes[] = {
    {"Cube", Shape::Cube},       {"Sphere", Shape::Sphere}, {"Capsule", Shape::Capsule},
    {"Cylinder", Shape::Cylinder}, {"Cone", Shape::Cone},   {"Diamond", Shape::Diamond},
    {"Torus", Shape::Torus},     {"Quad", Shape::Quad},     {"Disc", Shape::Disc},
    {"Ring", Shape::Ring},
};

struct EffectName {
  const char* name;
  VisualEffect effect;
};
constexpr EffectName kEffects[] = {
    {"None", VisualEffect::None},       {"Glow", VisualEffect::Glow},     {"Trail", VisualEffect::Trail},
    {"Burning", VisualEffect::Burning}, {"Shield", VisualEffect::Shield},
};

constexpr int kMaxRing = 64;  ///< copies of one ring shape

Vector3 Sizes(const ContentReader& r, const char* key) {
  const Vector3 size = r.Vec3(key);
  // Written as a negated test so that a NaN size fails too; every comparison with NaN is false.
  if (!(size.x > 0 && size.y > 0 && size.z > 0)) r.Fail(key, "three sizes > 0");
  return size;
}

}  // namespace

void PrefabFields::RequirePositive(const ContentReader& r, const char* key) {
  if (!(r.Float(key) > 0.0f)) r.Fail(key, "a number > 0");
}

// Called for the range check alone, so the value is dropped. The lower bound of 0.001 refuses zero
// as well as negative distances.
void PrefabFields::RequireDistance(const ContentReader& r, const char* key) { (void)r.FloatIn(key, 0.001f, kMaxDistance); }

void PrefabFields::RequireNonNegative(const ContentReader& r, const char* key) {
  if (r.Float(key) < 0.0f) r.Fail(key, "a number >= 0");
}

Shape PrefabFields::ReadShape(const ContentReader& visual) {
  const std::string name = visual.String("shape");
  for (const auto& s : kShapes)
    if (name == s.name) return s.shape;
  visual.Fail("shape", "one of Cube, Sphere, Capsule, Cylinder, Cone, Diamond, Torus, Quad, Disc, Ring");
}

VisualEffect PrefabFields::ReadEffect(const ContentReader& visual) {
  const std::string name = visual.String("effect");
  for (const auto& e : kEffects)
    if (name == e.name) return e.effect;
  visual.Fail("effect", "one of None, Glow, Trail, Burning, Shield");
}

void PrefabFields::CheckVisual(const ContentReader& visual) {
  // The results are thrown away: these reads run so that a bad shape, size or colour fails at the
  // check and not while a copy is built.
  ReadShape(visual);
  Sizes(visual, "size");
  visual.Colour("color");
}

PrefabFields::ShapeLook PrefabFields::ReadShapeLook(const ContentReader& r, float scale) {
  ShapeLook s;
  s.name = r.String("name");
  s.shape = ReadShape(r);
  // Scale applies to lengths, here and in the offset, but not to angles: a size of 2 at scale 0.5
  // becomes 1.
  s.size = Sizes(r, "size") * scale;
  // An optional key that is absent leaves the default of ShapeLook in place.
  if (r.Has("euler")) s.euler = r.Vec3("euler");
  if (r.Has("offset")) s.offset = r.Vec3("offset") * scale;
  s.color = r.Colour("color");
  if (r.Has("effect")) s.effect = ReadEffect(r);
  s.unlit = r.Bool("unlit", false);
  if (r.Has("alpha")) s.alpha = r.FloatIn("alpha", 0.0f, 1.0f);
  s.castShadow = r.Bool("castShadow", true);
  s.layerOrder = r.IntIn("layerOrder", -100, 100, 0);
  return s;
}

// Appends to `out` without clearing it, so several arrays can be gathered in one list.
void PrefabFields::ReadShapes(const ContentReader& look, const char* key, float scale, std::vector<ShapeLook>& out) {
  const ContentReader shapes = look.Array(key);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const ContentReader r = shapes.At(i);
    if (!r.Has("ring")) {
      out.push_back(ReadShapeLook(r, scale));
      continue;
    }
    const ContentReader ring = r.Object("ring");
    const int count = ring.IntIn("count", 1, kMaxRing);
    const float radius = ring.FloatIn("radius", 0.0f, kMaxDistance);
    const float from = ring.Float("from", 0.0f);
    // By default the copies share the full circle evenly: 8 copies stand 45 degrees apart, the
    // last at 315, so none lands on the first.
    const float step = ring.Float("step", 360.0f / static_cast<float>(count));
    // Read unscaled, because the ring's radius is in unscaled units too; the scale is applied
    // once, to each copy below.
    const ShapeLook one = ReadShapeLook(r, 1.0f);
    for (int k = 0; k < count; ++k) {
      const float turn = from + step * static_cast<float>(k);
      ShapeLook copy = one;
      copy.euler = one.euler + Vector3{0, turn, 0};
      // The entry's own offset is added after the turn, so it shifts the whole ring instead of
      // rotating with each copy. With radius 2, an offset of 1 up and scale 0.5, each copy lies 1
      // unit out and 0.5 up.
      copy.offset = (Quaternion::Euler(0, turn, 0) * Vector3::forward() * radius + one.offset) * scale;
      copy.size = one.size * scale;
      out.push_back(copy);
    }
  }
}

GameObject* PrefabFields::AddShape(World& world, Transform* parent, const ShapeLook& look) {
  GameObject* go = world.CreateObject(look.name, parent);
  // The layer is copied at this moment, so the parent's layer has to be set before its shapes are
  // added.
  if (parent) go->layer = parent->gameObject()->layer;
  go->tr()->localPosition = look.offset;
  go->tr()->SetLocalEulerAngles(look.euler);
  auto* v = go->AddComponent<Visual>();
  v->shape = look.shape;
  v->size = look.size;
  v->color = look.color;
  v->effect = look.effect;
  v->unlit = look.unlit;
  v->alpha = look.alpha;
  v->castShadow = look.castShadow;
  v->layerOrder = look.layerOrder;
  return go;
}

int PrefabFields::DamageableLayer() {
  const GameManager* gm = GameManager::instance;
  const std::uint32_t mask = gm ? gm->damageableMask : 0u;
  // The lowest set bit wins: a mask of 6 has bits 1 and 2 set and gives layer 1.
  for (int i = 0; i < 32; ++i)
    if ((mask >> i) & 1u) return i;
  return kDefaultDamageableLayer;
}

}  // namespace swarmfall
