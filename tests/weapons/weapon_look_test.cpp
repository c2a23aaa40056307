// A weapon's look read from content: the bodies and their spinning parts
// come out as written, a ring of shapes is laid out around the body, and a
// bad field stops with the file, the field and what was expected.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/math/quaternion.h"
#include "platform/render/visual.h"
#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "weapons/weapon_look.h"
#include "world/spinner.h"

namespace {

using namespace platform;
using namespace swarmfall;

// Reads a weapon's look from JSON text and checks both what is built from it and how a bad field
// is reported. The reader made here carries the file name that failure lines start with. One test
// passes the sample look through WeaponLook::Read, then Add and AddPart, and inspects the objects
// under a pivot. The other spoils one field at a time and compares the line that FailureOf
// catches. The world must outlive the checks on the built objects, so it is unloaded last.
ContentReader Reader(const std::shared_ptr<Json>& doc) { return ContentReader(doc, doc.get(), "kunai.json", ""); }

// The failure line reading `json`'s "look" gives ("" when it reads).
std::string FailureOf(const char* json) {
  std::string failure;
  // The exception is the way out of the read: it leaves at the first bad field, and the line is
  // kept for the caller.
  Resources::SetFailHandler([&failure](const std::string& line) {
    failure = line;
    throw std::runtime_error(line);
  });
  auto doc = std::make_shared<Json>(Json::parse(json));
  try {
    // Going in through "look" puts that name at the front of each reported field path, as in
    // look.normal.shapes[0].size.
    WeaponLook::Read(Reader(doc).Object("look"));
  } catch (const std::runtime_error&) {
  }
  // The handler holds a reference to the local `failure`, so it must not outlast this call.
  Resources::SetFailHandler({});
  return failure;
}

// The two bodies differ on purpose: the normal one has a position but no spin and no scale, the
// evolved one has scale 2, a spin and a ring, so defaults and written values are both covered.
constexpr const char* kLook = R"({"look": {
  "normal": {"name": "Normal", "position": [0, 0.9, 0], "shapes": [
    {"name": "Blade", "shape": "Diamond", "size": [0.3, 1.1, 0.1], "euler": [90, 0, 0], "color": "#D8ECFF", "effect": "Trail"}]},
  "evolved": {"name": "Evolved", "scale": 2, "shapes": [
      {"name": "Hub", "shape": "Cylinder", "size": [0.5, 0.1, 0.5], "offset": [0, 0.2, 0], "color": "#30343C", "alpha": 0.5,
       "castShadow": false, "layerOrder": 2}],
    "spin": {"speed": 720, "shapes": [
      {"name": "Tooth", "shape": "Diamond", "size": [0.1, 0.1, 0.2], "color": "#FFC83C", "unlit": true, "effect": "Glow",
       "ring": {"count": 4, "radius": 1}}]}},
  "parts": {"shadow": {"name": "Shadow", "shape": "Disc", "size": [1, 1, 1], "color": "#000000", "alpha": 0.3}}
}})";

TEST(WeaponLookTest, BodiesSpinsRingsAndPartsComeOutAsWritten) {
  auto doc = std::make_shared<Json>(Json::parse(kLook));
  const WeaponLook look = WeaponLook::Read(Reader(doc).Object("look"));
  World world;
  Transform* pivot = world.CreateObject("Pivot")->tr();
  // Set before the bodies are added, since the shapes are expected to carry this layer.
  pivot->gameObject()->layer = 12;

  // The last argument decides whether the body starts active: true here, false for the evolved
  // body below.
  const WeaponLook::Built normal = WeaponLook::Add(world, pivot, look.normal, true);
  EXPECT_EQ(normal.spin, nullptr);
  EXPECT_EQ(normal.body->name, "Normal");
  EXPECT_TRUE(normal.body->activeSelf());
  EXPECT_EQ(normal.body->tr()->localPosition, (Vector3{0, 0.9f, 0}));
  const Visual* blade = normal.body->tr()->GetChild(0)->gameObject()->GetComponent<Visual>();
  ASSERT_NE(blade, nullptr);
  EXPECT_EQ(blade->shape, Shape::Diamond);
  EXPECT_EQ(blade->effect, VisualEffect::Trail);
  EXPECT_EQ(blade->gameObject()->layer, 12) << "a shape lies on its body's layer";

  const WeaponLook::Built evolved = WeaponLook::Add(world, pivot, look.evolved, false);
  EXPECT_FALSE(evolved.body->activeSelf());
  const Visual* hub = evolved.body->tr()->GetChild(0)->gameObject()->GetComponent<Visual>();
  // Size 0.5, 0.1, 0.5 times the scale of 2 gives 1, 0.2, 1; the offset's 0.2 becomes 0.4 in the
  // same way.
  EXPECT_EQ(hub->size, (Vector3{1.0f, 0.2f, 1.0f})) << "the body's scale reaches the sizes";
  EXPECT_EQ(hub->transform()->localPosition, (Vector3{0, 0.4f, 0})) << "and the offsets";
  EXPECT_FALSE(hub->castShadow);
  EXPECT_EQ(hub->layerOrder, 2);
  EXPECT_FLOAT_EQ(hub->alpha, 0.5f);
  ASSERT_NE(evolved.spin, nullptr);
  EXPECT_FLOAT_EQ(evolved.spin->degreesPerSecond, 720.0f);
  Transform* spin = evolved.spin->transform();
  ASSERT_EQ(spin->childCount(), 4) << "a ring of four";
  for (int i = 0; i < 4; ++i) {
    Transform* tooth = spin->GetChild(i);
    // Four copies stand 360 / 4 = 90 degrees apart, and the radius of 1 is doubled by the body's
    // scale. Copy 0 is at (0, 0, 2), copy 1 at (2, 0, 0).
    const Vector3 out = Quaternion::Euler(0, 90.0f * static_cast<float>(i), 0) * Vector3::forward() * 2.0f;
    EXPECT_NEAR(tooth->localPosition.x, out.x, 1e-5f) << i;
    EXPECT_NEAR(tooth->localPosition.z, out.z, 1e-5f) << i;
    EXPECT_NEAR(tooth->localEulerAngles().y, 90.0f * static_cast<float>(i), 1e-3f) << "each copy faces out: " << i;
    EXPECT_TRUE(tooth->gameObject()->GetComponent<Visual>()->unlit);
  }

  GameObject* shadow = look.AddPart(world, pivot, "shadow");
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->GetComponent<Visual>()->shape, Shape::Disc);
  // Asking for a missing part is allowed and gives null instead of a failure.
  EXPECT_EQ(look.AddPart(world, pivot, "flame"), nullptr) << "a part the look does not have";
  world.UnloadScene();
}

TEST(WeaponLookTest, ABadFieldIsNamedWithWhatWasExpected) {
  // One shape of the normal body, spoilt in one field at a time.
  const std::string head = R"({"look": {"evolved": {"name": "E", "shapes": [{"name": "S", "shape": "Cube", "size": [1, 1, 1], "color": "#FFFFFF"}]},
    "normal": {"name": "N", "shapes": [{"name": "S", )";
  // Each entry is the rest of one shape object, with the path and the expectation its failure must
  // name. The other fields in it are valid, so the named one is the one at fault.
  const struct Case {
    const char* shape;
    const char* field;
    const char* expected;
  } cases[] = {
      {R"("shape": "Blob", "size": [1, 1, 1], "color": "#FFFFFF")", "look.normal.shapes[0].shape", "one of Cube"},
      {R"("shape": "Cube", "size": [0, 1, 1], "color": "#FFFFFF")", "look.normal.shapes[0].size", "three sizes > 0"},
      {R"("shape": "Cube", "size": [1, 1, 1], "color": "white")", "look.normal.shapes[0].color", "a colour"},
      {R"("shape": "Cube", "size": [1, 1, 1], "color": "#FFFFFF", "effect": "Sparkle")", "look.normal.shapes[0].effect",
       "one of None, Glow, Trail, Burning, Shield"},
      {R"("shape": "Cube", "size": [1, 1, 1], "color": "#FFFFFF", "alpha": 2)", "look.normal.shapes[0].alpha", "1"},
      {R"("shape": "Cube", "size": [1, 1, 1], "color": "#FFFFFF", "ring": {"count": 0, "radius": 1})",
       "look.normal.shapes[0].ring.count", "1"},
  };
  for (const Case& c : cases) {
    // The tail closes, in order, the shape, the list, the normal body, the look and the document.
    const std::string json = head + c.shape + "}]}}}";
    const std::string failure = FailureOf(json.c_str());
    EXPECT_NE(failure.find(std::string("kunai.json: ") + c.field + ": expected"), std::string::npos) << failure;
    EXPECT_NE(failure.find(c.expected), std::string::npos) << failure;
  }
  // A missing list is reported like a bad value, by its path and what was expected.
  EXPECT_NE(FailureOf(R"({"look": {"normal": {"name": "N"}}})").find("look.normal.shapes: expected at least one shape"),
            std::string::npos);
  // The good look gives no line, which shows that the failures above come from the spoilt fields
  // and not from the helper.
  EXPECT_EQ(FailureOf(kLook), "");
}

}  // namespace
