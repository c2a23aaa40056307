// The level-up cards on screen: while they pop in (to 110 % and back) no card
// reaches another, the screen's sides, the panel's title or the advert
// banner's strip at the bottom, at any moment; and the key hints and the
// cursor step aside once the player taps.
#include "progression_fixture.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"

namespace progression_test {
namespace {

// Everything a card draws, in canvas units: the union of the rectangles of
// its shown images and texts (its tag on the top edge and its cursor frame too).
Rect Drawn(GameObject* card) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  std::vector<Transform*> open{card->tr()};
  while (!open.empty()) {
    Transform* t = open.back();
    open.pop_back();
    GameObject* o = t->gameObject();
    if (!o->activeInHierarchy()) continue;
    auto* rect = o->GetComponent<UIRect>();
    if (rect && (o->GetComponent<Image>() || o->GetComponent<Text>())) {
      const Rect r = rect->CanvasRect();
      x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
      x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
    }
    for (Transform* c : t->children()) open.push_back(c);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

constexpr float kBannerStrip = 120.0f;  ///< canvas units at the bottom the advert banner may cover

class CardLayoutTest : public ProgressionTest {};

TEST_F(CardLayoutTest, NoCardReachesAnotherOrTheEdgesAtAnyMomentOfThePopup) {
  StartRun();
  // Every card in its widest dress: an evolution (the longest tag) with the cursor frame on.
  Input::SetKey(Key::Down, true);  // the last press was a key: the cursor frame shows
  Input::SetKey(Key::Down, false);
  panel().Show(true);
  for (int i = 0; i < 3; ++i) {
    card(i).evoTop->SetActive(true);
    card(i).highlight->SetActive(true);
  }
  const Vector2 screen = panel().panel->GetComponent<UIRect>()->canvas()->size();
  ASSERT_NEAR(screen.x, 720.0f, 0.5f);
  Rect subtitle;
  for (Transform* c : panel().panel->tr()->children())
    if (c->gameObject()->name == "Subtitle") subtitle = c->gameObject()->GetComponent<UIRect>()->CanvasRect();
  ASSERT_GT(subtitle.width, 0.0f);
  float peak = 0.0f;
  for (int frame = 0; frame < 90; ++frame) {  // 0.375 s in quarter frames: the whole popup
    Rect r[3];
    for (int i = 0; i < 3; ++i) {
      r[i] = Drawn(card(i).go);
      EXPECT_GE(r[i].x, 0.0f) << "card " << i << " frame " << frame;
      EXPECT_LE(r[i].x + r[i].width, screen.x) << "card " << i << " frame " << frame;
      EXPECT_GE(r[i].y, kBannerStrip) << "card " << i << " frame " << frame;
      EXPECT_FALSE(Overlap(r[i], subtitle)) << "card " << i << " frame " << frame;
      peak = std::max(peak, card(i).go->tr()->localScale.x);
    }
    EXPECT_FALSE(Overlap(r[0], r[1])) << "frame " << frame;
    EXPECT_FALSE(Overlap(r[1], r[2])) << "frame " << frame;
    world->Step(kFrame / 4.0f);
  }
  EXPECT_GT(peak, 1.09f) << "the frames went through the popup's peak";
}

TEST_F(CardLayoutTest, KeyHintsAndTheCursorShowAfterAKeyAndStepAsideAfterATap) {
  StartRun();
  auto hints = [this] {
    int n = 0;
    for (int i = 0; i < 3; ++i) n += shown(card(i).keyHint) ? 1 : 0;
    return n;
  };
  Press(Key::Left);
  panel().Show(true);
  EXPECT_EQ(hints(), 3);
  EXPECT_TRUE(shown(card(0).highlight));
  Input::NewFrame();
  Input::SetPointer(true, {10, 10});  // a tap beside the cards
  world->Step(kFrame);
  Input::SetPointer(false, {10, 10});
  world->Step(kFrame);
  EXPECT_EQ(hints(), 0) << "after a tap";
  EXPECT_FALSE(shown(card(0).highlight));
  EXPECT_TRUE(panel().isOpen());
  Press(Key::Right);
  EXPECT_EQ(hints(), 3) << "a key brings them back";
  panel().Show(false);
  Input::NewFrame();
  Input::SetPointer(true, {10, 10});
  world->Step(kFrame);
  Input::SetPointer(false, {10, 10});
  panel().Show(true);
  EXPECT_EQ(hints(), 0) << "a panel opened after a tap shows none";
}

}  // namespace
}  // namespace progression_test
