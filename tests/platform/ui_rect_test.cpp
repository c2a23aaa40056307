// A parent's scale carries to its whole subtree: what is drawn and what is
// tapped both follow it, about each parent's pivot.
#include <gtest/gtest.h>

#include "fixture/fresh_engine_test.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

using namespace platform;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
  EXPECT_NEAR(r.x, x, 1e-3f) << what;
  EXPECT_NEAR(r.y, y, 1e-3f) << what;
  EXPECT_NEAR(r.width, w, 1e-3f) << what;
  EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

class UIRectTest : public fixture::FreshEngineTest {
 protected:
  void SetUp() override {
    Screen::SetSize(720, 1280);
    GameObject* c = world.CreateObject("canvas");
    c->AddComponent<Canvas>();
    c->AddComponent<UIRect>()->Stretch();
    // A 400 x 400 card in the middle of the canvas, a 200 x 100 button 100
    // above its centre, and the button's label filling it.
    card = world.CreateObject("card", c->tr());
    card->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
    button = world.CreateObject("button", card->tr());
    button->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 100}, {200, 100});
    auto* b = button->AddComponent<Button>();
    b->onClick = [this] { ++clicks; };
    label = world.CreateObject("label", button->tr());
    label->AddComponent<UIRect>()->Stretch();
  }

  World world;
  GameObject* card = nullptr;
  GameObject* button = nullptr;
  GameObject* label = nullptr;
  int clicks = 0;
};

TEST_F(UIRectTest, ParentScaleReachesEveryChild) {
  ExpectRect(button->GetComponent<UIRect>()->CanvasRect(), 260, 690, 200, 100, "unscaled button");

  // Half size about the card's centre (360, 640): the button shrinks and moves in.
  card->tr()->localScale = {0.5f, 0.5f, 1};
  ExpectRect(card->GetComponent<UIRect>()->CanvasRect(), 260, 540, 200, 200, "card");
  ExpectRect(button->GetComponent<UIRect>()->CanvasRect(), 310, 665, 100, 50, "button in the half-size card");
  ExpectRect(label->GetComponent<UIRect>()->CanvasRect(), 310, 665, 100, 50, "label in the half-size card");
  EXPECT_FLOAT_EQ(label->GetComponent<UIRect>()->CanvasScale().y, 0.5f);
  // The layout itself does not move.
  ExpectRect(button->GetComponent<UIRect>()->LayoutRect(), 260, 690, 200, 100, "button layout");

  // Scales multiply down the tree: the pressed button (0.875) in the half card.
  button->tr()->localScale = {0.875f, 0.875f, 1};
  ExpectRect(label->GetComponent<UIRect>()->CanvasRect(), 360 - 43.75f, 665 + 25 - 21.875f, 87.5f, 43.75f,
             "label of a pressed button in the half-size card");
  EXPECT_FLOAT_EQ(label->GetComponent<UIRect>()->CanvasScale().x, 0.4375f);

  // A parent's position carries too: the card nudged 40 to the right takes its subtree along.
  button->tr()->localScale = {1, 1, 1};
  card->tr()->localPosition = {40, 0, 0};
  ExpectRect(label->GetComponent<UIRect>()->CanvasRect(), 350, 665, 100, 50, "label in the moved half-size card");
}

TEST_F(UIRectTest, TapAreasFollowWhatIsDrawn) {
  card->tr()->localScale = {0.5f, 0.5f, 1};
  // (270, 700) lies on the unscaled button but outside the drawn one.
  EXPECT_FALSE(UISystem::ClickAt(world, {270, 700}));
  EXPECT_TRUE(UISystem::ClickAt(world, {360, 690}));
  EXPECT_EQ(clicks, 1);
  // At scale 0 nothing of the card can be hit.
  card->tr()->localScale = {0, 0, 1};
  EXPECT_FALSE(UISystem::ClickAt(world, {360, 690}));
}

}  // namespace
