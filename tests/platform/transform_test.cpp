#include <gtest/gtest.h>

#include "fixture/fresh_engine_test.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

using namespace platform;

namespace {

class TransformTest : public fixture::FreshEngineTest {
 protected:
  World world;
};

// A world position set under parents that are scaled (or not), turned and
// moved reads back where it was set; the local pose is the one the parents
// map to it.
TEST_F(TransformTest, WorldPositionsSetUnderScaledAndUnitParentsReadBack) {
  const Vector3 scales[] = {{1, 1, 1}, {2, 2, 2}, {1, 0.5f, 1}, {1, 1, -1}};
  for (const Vector3& s : scales) {
    GameObject* root = world.CreateObject("root");
    root->tr()->localPosition = {3, 0, -2};
    root->tr()->localRotation = Quaternion::Euler(0, 30, 0);
    GameObject* pool = world.CreateObject("pool", root->tr());
    pool->tr()->localScale = s;
    pool->tr()->localPosition = {0, 1, 0};
    GameObject* body = world.CreateObject("body", pool->tr());
    const Vector3 at{5, 0.25f, 7};
    body->tr()->SetPosition(at);
    const Vector3 back = body->tr()->position();
    EXPECT_NEAR(back.x, at.x, 1e-5f) << s.x << " " << s.y << " " << s.z;
    EXPECT_NEAR(back.y, at.y, 1e-5f);
    EXPECT_NEAR(back.z, at.z, 1e-5f);
    const Vector3 viaParents = root->tr()->TransformPoint(
        pool->tr()->localRotation * Vector3::Scale(s, body->tr()->localPosition) + pool->tr()->localPosition);
    EXPECT_NEAR(viaParents.x, at.x, 1e-5f);
    EXPECT_NEAR(viaParents.z, at.z, 1e-5f);
    world.Destroy(root);
    world.Step(0.02f);
  }
}

}  // namespace
