// The panel control: fires on click (or on press), only once when marked so,
// shrinks while held and springs back at 3 scale units per second of real
// time, shows one frame of press for a tap shorter than a frame, and gives a
// light haptic pulse.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fixture/shell_fixture.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "session/game_manager.h"
#include "session/button_click.h"

using namespace platform;
using namespace swarmfall;

namespace shell_test {

namespace {
// Records the length of each vibration in order and ignores the strength, so a test can check both
// how many pulses came and how long they were.
struct Pulses : DeviceBackend {
  std::vector<int> ms;
  void Vibrate(int milliseconds, float) override { ms.push_back(milliseconds); }
};
}  // namespace

class ButtonClickTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    GameObject* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UIRect>()->Stretch();
    // Created inactive so that the rect, image, button and callback are all in place before the
    // control is first enabled.
    button = world->CreateObject("Control", canvas->tr(), false);
    button->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {300, 120});
    button->AddComponent<Image>()->raycastTarget = true;
    button->AddComponent<Button>();
    click = button->AddComponent<ButtonClick>();
    click->onClick = [this] { ++fired; };
    button->SetActive(true);
    Step();  // Start: the control takes its transform
  }
  // Length of the difference from scale 1 over three axes, so a scale of 0.875 gives 0.125 x
  // sqrt(3), about 0.217. It is meaningful only while the resting scale is 1.
  float Shrink() const { return (Vector3{1, 1, 1} - button->transform.localScale).magnitude(); }
  void Press() {
    // The pointer is set before the step, so the press is seen in that same frame; Release follows
    // the same order.
    Input::SetPointer(true, centre);
    Step();
  }
  void Release() {
    Input::SetPointer(false, centre);
    Step();
  }

  GameObject* button = nullptr;
  ButtonClick* click = nullptr;
  int fired = 0;
  // The middle of a 720 by 1280 screen, where the control is placed.
  const Vector2 centre{360, 640};
  const float step = 3.0f * kFrame;  ///< scale units per frame
};

TEST_F(ButtonClickTest, FiresOnClickWithALightPulse) {
  // The test keeps its own share of the backend so that it can read the pulses after handing it to
  // Device.
  auto pulses = std::make_shared<Pulses>();
  Device::SetBackend(pulses);
  GameManager::canPlayHaptic = true;
  Press();
  EXPECT_EQ(fired, 0) << "a press alone is no click";
  Release();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(pulses->ms, std::vector<int>{20});
  Input::SetPointer(true, centre);
  Step();
  Input::SetPointer(false, {10, 10});  // released off the control
  Step();
  EXPECT_EQ(fired, 1);
  Device::SetBackend(nullptr);
}

TEST_F(ButtonClickTest, HeldItShrinksToSevenEighthsAndSpringsBackInRealTime) {
  Time::SetTimeScale(0.0f);
  Press();
  EXPECT_NEAR(Shrink(), step, 1e-5f) << "one step in the press frame";
  // Ten more steps are more than the shrink needs, so this shows that the scale stops at 0.875
  // while held.
  Step(10);
  EXPECT_NEAR(button->transform.localScale.x, 0.875f, 1e-5f);
  EXPECT_TRUE(click->startAnimate);
  Release();
  // The spring back starts in the release frame: the full shrink of about 0.217 is already one
  // step smaller.
  EXPECT_NEAR(Shrink(), Vector3(0.125f, 0.125f, 0.125f).magnitude() - step, 1e-5f);
  Step(4);
  EXPECT_EQ(button->transform.localScale, (Vector3{1, 1, 1}));
  EXPECT_FALSE(click->startAnimate) << "the animation ends at rest";
}

TEST_F(ButtonClickTest, ATapWithinOneFrameShowsOneFrameOfPress) {
  QuickTap(centre);
  EXPECT_EQ(fired, 1);
  EXPECT_NEAR(Shrink(), step, 1e-5f) << "shrunk for that frame";
  Step();
  EXPECT_EQ(button->transform.localScale, (Vector3{1, 1, 1}));
  EXPECT_FALSE(click->startAnimate);
}

TEST_F(ButtonClickTest, SingleClickFiresOnceButStillAnimates) {
  click->singleClick = true;
  // The first tap uses up the single click, so the press and release that follow may animate but
  // must not raise the count.
  QuickTap(centre);
  Step(2);
  Press();
  EXPECT_GT(Shrink(), 0.0f) << "the press animation still plays";
  Release();
  EXPECT_EQ(fired, 1);
}

TEST_F(ButtonClickTest, CallOnHoldFiresOnPressOnly) {
  click->callOnHold = true;
  Press();
  EXPECT_EQ(fired, 1);
  Release();
  EXPECT_EQ(fired, 1);
}

TEST_F(ButtonClickTest, RestingScaleIsTakenAtTheFirstPressAfterEachShow) {
  // Changed after the control has started, so finding 2 below proves that the scale is read at the
  // press and not at start-up.
  button->transform.localScale = {2, 2, 2};
  QuickTap(centre);
  Step(3);
  EXPECT_EQ(click->currentScale, (Vector3{2, 2, 2}));
  button->SetActive(false);
  // Changed while hidden: showing the control again makes the next press take 1.5 in place of the
  // remembered 2.
  button->transform.localScale = {1.5f, 1.5f, 1.5f};
  button->SetActive(true);
  QuickTap(centre);
  EXPECT_EQ(click->currentScale, (Vector3{1.5f, 1.5f, 1.5f}));
}

}  // namespace shell_test
