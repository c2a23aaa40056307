/*
 * Checks the factor CanvasScaler works out from a screen size, first by calling FactorFor
 * directly, then in a stepped World where the scaler writes it into the Canvas on the same object.
 * The second test changes the screen or the settings and steps once after each change, as the
 * canvas must be up to date by then.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/screen.h"

using namespace platform;

namespace {

TEST(CanvasScalerTest, FactorByModeAndMatch) {
  CanvasScaler s;
  s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  s.referenceResolution = {720, 1280};
  struct Case {
    CanvasScaler::ScreenMatchMode mode;
    float match, w, h, factor;
  } cases[] = {
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1080, 1920, 1.5f},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1536, 2048, 2048.0f / 960.0f},  // width only
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1536, 2048, 1.6f},              // height only
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1440, 640, 1.0f},  // log blend: 2x and 0.5x
      {CanvasScaler::ScreenMatchMode::Expand, 0.0f, 1440, 1280, 1.0f},
      {CanvasScaler::ScreenMatchMode::Shrink, 0.0f, 1440, 1280, 2.0f},
  };
  // Each axis has a ratio of screen to reference. For 1440x640 they are 2 and 0.5: halfway in
  // logarithms is 1, where a plain average would give 1.25. For 1440x1280 they are 2 and 1; Expand
  // takes the smaller and Shrink the larger.
  for (const Case& c : cases) {
    s.screenMatchMode = c.mode;
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.FactorFor(c.w, c.h), c.factor, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
  }
  // In this mode the screen size plays no part: 100x100 gives the set factor.
  s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  s.scaleFactor = 3.0f;
  EXPECT_FLOAT_EQ(s.FactorFor(100, 100), 3.0f);
}

TEST(CanvasScalerTest, KeepsTheCanvasFactorInStepWithTheScreen) {
  Time::Reset();
  World world;
  Screen::SetSize(1080, 1920);
  GameObject* go = world.CreateObject("canvas");
  Canvas* canvas = go->AddComponent<Canvas>();
  auto* s = go->AddComponent<CanvasScaler>();
  s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(canvas->scaleFactor, 1.5f);
  // 1080 pixels / 1.5 = 720 canvas units, the reference width.
  EXPECT_FLOAT_EQ(canvas->size().x, 720.0f);
  Screen::SetSize(360, 640);
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(canvas->scaleFactor, 0.5f);
  // Each setting counts at once too, not only the screen.
  Screen::SetSize(1536, 2048);
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(canvas->scaleFactor, 2048.0f / 960.0f);
  // The match moves from width to height: 2048 / 1280 = 1.6.
  s->matchWidthOrHeight = 1.0f;
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(canvas->scaleFactor, 1.6f);
  s->referenceResolution = {768, 1024};
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(canvas->scaleFactor, 2.0f);
  // Both ratios are 2 here, 1536 / 768 and 2048 / 1024, so Shrink gives 2 as well.
  s->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(canvas->scaleFactor, 2.0f);
  s->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  s->scaleFactor = 3.0f;
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(canvas->scaleFactor, 3.0f);
  canvas->scaleFactor = 9.0f;  // written over by the scaler every frame
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(canvas->scaleFactor, 3.0f);
  // The screen size outlives this test and no fixture resets it here, so the usual size is put
  // back for later tests.
  Screen::SetSize(720, 1280);
}

}  // namespace
