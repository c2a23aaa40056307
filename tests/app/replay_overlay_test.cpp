// The replay bar steers the watching by clicks on its own controls, in a
// world the game never sees: the game's world stays the current one and gets
// none of its objects.
#include "app/replay_overlay.h"

#include <gtest/gtest.h>

#include "fixture/fresh_engine_test.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_elements.h"

using namespace platform;
using swarmfall::ReplayOverlay;
using Control = ReplayOverlay::Control;

namespace {

class ReplayOverlayTest : public fixture::FreshEngineTest {
 protected:
  // A press and a release at a point of the window, as the viewer's mouse.
  void ClickAt(ReplayOverlay& overlay, Vector2 at) {
    for (bool held : {true, false}) {
      Input::NewFrame();
      Input::SetPointer(held, at);
      overlay.HandlePointer(kWidth, kHeight);
    }
  }
  void Click(ReplayOverlay& overlay, Control c) { ClickAt(overlay, overlay.ControlCentre(c)); }
  static constexpr int kWidth = 720, kHeight = 1280;
};

TEST_F(ReplayOverlayTest, ClicksOnTheBarPauseSetTheSpeedAndLeaveAndTheGameSeesNone) {
  World game;
  ReplayOverlay overlay(true);
  EXPECT_EQ(World::current(), &game) << "the overlay's world became the game's";
  EXPECT_EQ(game.objectCount(), 0u);
  // The replay set the screen to its recorded size; the window is larger.
  Screen::SetSize(360, 640);
  overlay.Show(false, 0.25f, kWidth, kHeight);
  EXPECT_EQ(Screen::width(), 360) << "the overlay left the window's size on the game's screen";

  auto pauseLabel = [&] { return overlay.world().Find("replay_pause")->GetComponentInChildren<Text>()->text; };
  EXPECT_FALSE(overlay.paused());
  Click(overlay, Control::Pause);
  EXPECT_TRUE(overlay.paused());
  EXPECT_EQ(pauseLabel(), "PLAY");
  Click(overlay, Control::Pause);
  EXPECT_FALSE(overlay.paused());
  EXPECT_EQ(pauseLabel(), "PAUSE");

  struct Case {
    Control control;
    int speed;
  };
  for (Case c : {Case{Control::Speed4, 4}, Case{Control::Speed2, 2}, Case{Control::Speed1, 1}}) {
    Click(overlay, c.control);
    EXPECT_EQ(overlay.speed(), c.speed);
  }
  // A click in the game's part of the window does nothing; a press that slides off a control neither.
  ClickAt(overlay, {kWidth * 0.5f, kHeight * 0.5f});
  Input::NewFrame();
  Input::SetPointer(true, overlay.ControlCentre(Control::Back));
  overlay.HandlePointer(kWidth, kHeight);
  Input::NewFrame();
  Input::SetPointer(false, {kWidth * 0.5f, kHeight * 0.5f});
  overlay.HandlePointer(kWidth, kHeight);
  EXPECT_FALSE(overlay.leaving());
  EXPECT_FALSE(overlay.paused());

  Click(overlay, Control::Back);
  EXPECT_TRUE(overlay.leaving());
  EXPECT_EQ(World::current(), &game);
  EXPECT_EQ(game.objectCount(), 0u);
}

TEST_F(ReplayOverlayTest, TheKeysPressTheSameControlsAndTheCatchUpScreenShowsOnlyWhileCatchingUp) {
  World game;
  ReplayOverlay overlay(true);
  overlay.Press(Control::Pause);
  overlay.Press(Control::Speed2);
  EXPECT_TRUE(overlay.paused());
  EXPECT_EQ(overlay.speed(), 2);
  GameObject* catchUp = nullptr;  // hidden objects are not found by name
  for (const auto& o : overlay.world().objects())
    if (o->name == "ReplayCatchUp") catchUp = o.get();
  ASSERT_NE(catchUp, nullptr);
  overlay.Show(true, 0.4f, kWidth, kHeight);
  EXPECT_TRUE(catchUp->activeSelf());
  overlay.Show(false, 0.0f, kWidth, kHeight);
  EXPECT_FALSE(catchUp->activeSelf());
}

}  // namespace
