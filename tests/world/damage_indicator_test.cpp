// Damage numbers: the colour ramp, the rotating pool and the curve timing.
#include <gtest/gtest.h>

#include "fixture/fresh_contexts.h"
#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "world/damage_indicator.h"
#include "world/damage_text_script.h"

using namespace platform;
using namespace swarmfall;

namespace {

// Checks the damage numbers drawn over hit spots: the colour for an amount, the reuse of a fixed
// pool of texts, and how long each stays up. The colour ramp is tested by itself as a plain
// function. The other tests run in a world with a camera and a canvas, call Show, then step the
// world and read the text in a given slot. Slots are taken in turn, so the slot a number lands in
// follows from how many were shown before it.
TEST(DamageNumberColour, RampsFromWhiteThroughYellowAndOrangeToRed) {
  struct Case {
    int dmg;
    Color expected;
  } cases[] = {
      {-30, {1, 1, 1, 1}},
      {0, {1, 1, 1, 1}},
      {50, {1, 0.96078431f, 0.50784314f, 1}},  // half way to yellow
      {100, {1, 0.92156863f, 0.015686275f, 1}},
      {150, {1, 0.92156863f * 1.25f, 0.0f, 1}},  // 2b + (c - 2b) * 0.75, clamped: orange-ish... see below
      {200, {1, 0, 0, 1}},
      {5000, {1, 0, 0, 1}},
  };
  // At 150: g = 2 * 0.9216 * (1 - 0.75) = 0.4608, b = 2 * 0.0157 * 0.25 = 0.0078.
  cases[4].expected = {1, 2 * 0.92156863f * 0.25f, 2 * 0.015686275f * 0.25f, 1};
  for (const Case& c : cases) {
    // Up to 100 the colour mixes evenly from white to yellow, so at 50 green is (1 + 0.9216) / 2 =
    // 0.9608. Above that, green and blue are yellow's times 2 * (1 - dmg / 200): a factor of 1 at
    // 100, 0.5 at 150 and 0 at 200. Amounts outside 0 to 200 take the end colours.
    const Color got = DamageIndicator::RampColor(c.dmg);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.dmg;
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.dmg;
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.dmg;
    EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.dmg;
  }
}

class DamageNumbersTest : public fixture::FreshContextsTest {
 protected:
  void SetUp() override {
    // The camera is needed because a number is placed at the screen point of its hit spot.
    GameObject* camObject = world.CreateObject("Camera");
    camObject->AddComponent<Camera>();
    camObject->tr()->SetPosition({0, 20, -10});
    camObject->tr()->LookAt({0, 0, 0});
    GameObject* go = world.CreateObject("DamageNumbers");
    go->AddComponent<Canvas>();
    go->AddComponent<UIRect>()->Stretch();
    indicator = go->AddComponent<DamageIndicator>();
    indicator->count = 10;
    indicator->speed = 1.0f;
    // The rise takes 1 s and the scale reaches 0 after 0.5 s, so the rise is the longer curve and
    // sets how long a number stays up.
    indicator->moveCurve = Curve::Linear(0, 0, 1, 60);
    indicator->scaleCurve = Curve::Linear(0, 1, 0.5f, 0);
    world.Step(1.0f / 60);
  }

  Text* TextOf(int slot) { return indicator->damageTexts[static_cast<size_t>(slot)]->txt; }
  bool Shown(int slot) { return indicator->damageTexts[static_cast<size_t>(slot)]->gameObject()->activeSelf(); }

  World world;
  DamageIndicator* indicator = nullptr;
};

TEST_F(DamageNumbersTest, ShowsTheAmountInItsRampColourWhateverKindIsAsked) {
  ASSERT_EQ(indicator->damageTexts.size(), 10u);
  EXPECT_FALSE(Shown(0));
  // Red is asked for, but the ramp's colour for 100 is what must appear.
  indicator->Show({0, 0, 0}, 100, DamageIndicator::ColorType::Red);
  EXPECT_TRUE(Shown(0));
  EXPECT_EQ(TextOf(0)->text, "100");
  EXPECT_EQ(TextOf(0)->color, DamageIndicator::RampColor(100));
  indicator->Show({0, 0, 0}, 0, DamageIndicator::ColorType::Red);
  EXPECT_EQ(TextOf(1)->text, "0");
  EXPECT_EQ(TextOf(1)->color, Color::white());
  EXPECT_EQ(indicator->c, Color::white());
}

TEST_F(DamageNumbersTest, TheEleventhNumberRestartsTheOldestDisplay) {
  // Ten slots for eleven numbers: 1 to 10 fill slots 0 to 9, and 11 goes back to slot 0.
  for (int i = 1; i <= 11; ++i) indicator->Show({0, 0, 0}, i, DamageIndicator::ColorType::White);
  EXPECT_EQ(TextOf(0)->text, "11");
  EXPECT_EQ(TextOf(1)->text, "2");
  EXPECT_FLOAT_EQ(indicator->damageTexts[0]->t, 0.0f);
  // The index counts on past the pool's size, so the slot is its remainder by 10.
  EXPECT_EQ(indicator->index, 11);
}

TEST_F(DamageNumbersTest, StaysUpUntilTheLongerCurveEndsAndRisesOverTheHitSpot) {
  indicator->Show({0, 0, 0}, 7, DamageIndicator::ColorType::White);
  DamageTextScript* d = indicator->damageTexts[0];
  const Vector3 screen = Camera::main()->WorldToScreenPoint({0, 0, 0});
  auto* rect = d->gameObject()->GetComponent<UIRect>();
  EXPECT_NEAR(rect->anchoredPosition.x, screen.x, 1e-3f);
  EXPECT_NEAR(rect->anchoredPosition.y, screen.y, 1e-3f);
  for (int i = 0; i < 45; ++i) world.Step(1.0f / 60);  // 0.75 s: scale is done, the rise is not
  EXPECT_TRUE(Shown(0));
  // The rise is linear to 60 over 1 s, so 0.75 s gives 45.
  EXPECT_NEAR(d->trMove->localPosition.y, 45.0f, 0.5f);
  EXPECT_EQ(d->tr->rotation(), Quaternion::identity()) << "a screen-space number never turns";
  // 61 frames in all, one more than the second needs, so rounding in the summed frame times can't
  // leave the number up.
  for (int i = 0; i < 16; ++i) world.Step(1.0f / 60);
  EXPECT_FALSE(Shown(0));
  EXPECT_FALSE(d->active);
}

}  // namespace
