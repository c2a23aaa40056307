/*
 * Checks that CanvasModifier points a canvas at the main camera and sets its scaler to match width
 * or height by the camera's aspect. MatchFor is tested alone with plain numbers, then the
 * component is tested on a real canvas, with and without a scaler.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "world/canvas_modifier.h"

using namespace platform;
using namespace swarmfall;

namespace {

TEST(CanvasModifierTest, PhonesMatchWidthWiderScreensMatchHeight) {
  struct Case {
    float aspect, match;
  } cases[] = {
      {0.5f, 0.0f},      // exactly 0.5
      {0.5625f, 0.0f},   // 9:16 rounds down to 0.5
      {0.4615f, 0.0f},   // 9:19.5 tall phone
      {0.6f, 1.0f},      // 0.6 stays 0.6
      {0.75f, 1.0f},     // 3:4 tablet -> 0.7
      {1.7778f, 1.0f},   // landscape desktop window
  };
  // The aspect is cut down to one decimal; up to 0.5 matches width (0), above that height (1). So
  // 0.5625 becomes 0.5 and gives 0.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CanvasModifier::MatchFor(c.aspect), c.match) << c.aspect;
}

TEST(CanvasModifierTest, SetsUpTheScalerFromTheMainCameraAndPointsTheCanvasAtIt) {
  World world;
  Camera* cam = world.CreateObject("camera")->AddComponent<Camera>();
  // 1536 / 2048 = 0.75, cut to 0.7, so height is matched.
  cam->pixelSize = {1536, 2048};
  GameObject* go = world.CreateObject("canvas");
  Canvas* canvas = go->AddComponent<Canvas>();
  auto* scaler = go->AddComponent<CanvasScaler>();
  // Added last, because it sets up the canvas and scaler beside it as soon as it is added.
  go->AddComponent<CanvasModifier>();
  EXPECT_EQ(canvas->worldCamera, cam);
  EXPECT_EQ(scaler->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler->screenMatchMode, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 720.0f);
  EXPECT_FLOAT_EQ(scaler->referenceResolution.y, 1280.0f);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.0f);

  cam->pixelSize = {1080, 1920};
  // Init works the match out again from the new size: 1080 / 1920 = 0.5625 gives 0.
  go->GetComponent<CanvasModifier>()->Init();
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.0f);
}

TEST(CanvasModifierTest, CanvasWithoutScalerOnlyGetsTheCamera) {
  World world;
  Camera* cam = world.CreateObject("camera")->AddComponent<Camera>();
  GameObject* go = world.CreateObject("canvas");
  Canvas* canvas = go->AddComponent<Canvas>();
  go->AddComponent<CanvasModifier>();
  EXPECT_EQ(canvas->worldCamera, cam);
}

}  // namespace
