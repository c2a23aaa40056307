/*
 * Tests a component that fades an image from transparent to its designed colour each time its
 * object is shown. The fixture builds the object hidden, so each test decides when the fade
 * starts, and then steps the world in fixed frames. The fade length lives in the shared settings,
 * so it is set before each test and put back afterwards.
 */
#include <gtest/gtest.h>

#include "fixture/fresh_contexts.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/ui/ui_elements.h"
#include "shell/image_fade_in.h"
#include "shell/sa.h"
#include "shell/settings_data.h"

using namespace platform;
using namespace swarmfall;

namespace {

// A power of two, so frame times add up without rounding: 16 frames are exactly the 0.25 s fade.
constexpr float kFrame = 1.0f / 64.0f;
const Color kDesigned{0.2f, 0.4f, 0.8f, 1.0f};

class ImageFadeInTest : public fixture::FreshContextsTest {
 protected:
  void SetUp() override {
    savedFade = SA::Settings().otherSettings.imageFadeInTime;
    SA::Settings().otherSettings.imageFadeInTime = 0.25f;
    go = world.CreateObject("image", nullptr, false);
    image = go->AddComponent<Image>();
    // Set before the object is first shown, because the fade takes the colour it finds as its
    // goal.
    image->color = kDesigned;
    fade = go->AddComponent<ImageFadeIn>();
  }
  void TearDown() override {
    SA::Settings().otherSettings.imageFadeInTime = savedFade;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }

  World world;
  GameObject* go = nullptr;
  Image* image = nullptr;
  ImageFadeIn* fade = nullptr;
  float savedFade = 0.0f;
};

TEST_F(ImageFadeInTest, FadesFromTransparentToTheDesignedColourInRealTime) {
  Time::SetTimeScale(0.0f);  // a paused game still fades its panels in
  go->SetActive(true);
  EXPECT_EQ(image->color, Color::clear());
  EXPECT_EQ(fade->_imageColor, kDesigned) << "designed colour taken when created";
  Frames(8);  // half of 0.25 s
  EXPECT_NEAR(image->color.a, 0.5f, 1e-5f);
  // Colour channels are blended along with alpha: half of the designed blue 0.8 is 0.4.
  EXPECT_NEAR(image->color.b, 0.4f, 1e-5f);
  Frames(8);
  EXPECT_EQ(image->color, kDesigned);
  // At exactly 0.25 s the fade still runs, as it ends only when the time is greater; frame 17 ends
  // it.
  EXPECT_TRUE(fade->_animate) << "stops once the time is past the fade";
  Frames(1);
  EXPECT_FALSE(fade->_animate);
  EXPECT_EQ(image->color, kDesigned);
}

TEST_F(ImageFadeInTest, HidingMidFadeStartsOverFromTransparent) {
  go->SetActive(true);
  Frames(8);
  go->SetActive(false);
  EXPECT_EQ(image->color, Color::clear());
  EXPECT_FLOAT_EQ(fade->_time, 0.0f);
  go->SetActive(true);
  EXPECT_EQ(image->color, Color::clear());
  // 4 of 16 frames give 0.25. Had the first 8 frames still counted, alpha would be 0.75.
  Frames(4);
  EXPECT_NEAR(image->color.a, 0.25f, 1e-5f);
}

TEST_F(ImageFadeInTest, ZeroFadeTimeShowsTheDesignedColourOnTheFirstFrame) {
  SA::Settings().otherSettings.imageFadeInTime = 0.0f;
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(image->color, kDesigned);
  EXPECT_FALSE(fade->_animate);
  EXPECT_EQ(fade->ColorAt(0.0f, 0.0f), kDesigned) << "no division by zero before time has passed";
}

}  // namespace
