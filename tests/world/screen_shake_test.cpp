// The shake moves the drawn view only: the pose logic projects through stays put.
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "world/screen_shake.h"

using namespace platform;
using namespace swarmfall;

namespace {

// A per-frame check matters here: a pose shifted by the shake and put back before the test ends
// would otherwise go unnoticed.
TEST(ScreenShakeTest, MovesTheDrawnViewNeverTheCameraTheGameReads) {
  Time::Reset();
  World world;
  GameObject* go = world.CreateObject("Main Camera");
  go->tr()->SetPosition({0, 33, -18});
  auto* cam = go->AddComponent<Camera>();
  auto* shake = go->AddComponent<ScreenShake>();
  world.Step(1.0f / 60.0f);
  const Vector3 ground{3, 0, 4};
  const Vector3 before = cam->WorldToScreenPoint(ground);
  shake->Shake(0.6f);
  bool moved = false;
  // Thirty frames cover half a second of shaking. The flag gathers over all of them because the
  // offset may be zero on a single frame.
  for (int i = 0; i < 30; ++i) {
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(go->tr()->position(), Vector3(0, 33, -18));
    EXPECT_EQ(cam->WorldToScreenPoint(ground), before);
    moved = moved || cam->effectOffset.sqrMagnitude() > 0.0f;
  }
  EXPECT_TRUE(moved) << "the shake shows in the drawn view";
  // Four more seconds pass, 4.5 s in all since the request, before the offset must be exactly zero
  // rather than merely small.
  for (int i = 0; i < 240; ++i) world.Step(1.0f / 60.0f);
  EXPECT_EQ(cam->effectOffset, Vector3::zero()) << "a finished shake leaves the view where the game has it";
  // The switch is static and outlives this world, so it is turned back on at the end; otherwise
  // later tests in the process would find shakes disabled.
  ScreenShake::enabled = false;
  shake->Shake(0.6f);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(cam->effectOffset, Vector3::zero());
  ScreenShake::enabled = true;
}

}  // namespace
