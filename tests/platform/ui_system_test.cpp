/*
 * Checks which canvases UISystem collects from a world and in what order, while objects and
 * canvases are added, hidden, disabled and destroyed. One long test asks again after each change,
 * so an answer remembered from an earlier ask would show up as a wrong list. Each expectation
 * builds on the scene the steps before it left.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "fixture/fresh_engine_test.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

using namespace platform;

namespace {

class UISystemTest : public fixture::FreshEngineTest {
 protected:
  // A new list for each ask, so no pointer from an earlier one can linger in it.
  std::vector<Canvas*> Collect(World& w) {
    std::vector<Canvas*> out;
    UISystem::CollectCanvases(w, out);
    return out;
  }
};

Canvas* AddCanvas(GameObject* o, int sortOrder) {
  auto* c = o->AddComponent<Canvas>();
  c->sortOrder = sortOrder;
  return c;
}

// Visible canvases by sort order, equal orders in the order of their
// objects, as the scene changes under them between asks.
TEST_F(UISystemTest, CanvasesComeInSortOrderAsTheSceneChanges) {
  std::optional<World> world(std::in_place);
  Canvas* a = AddCanvas(world->CreateObject("a"), 1);
  GameObject* bare = world->CreateObject("bare");
  Canvas* b = AddCanvas(world->CreateObject("b"), 0);
  EXPECT_EQ(Collect(*world), (std::vector<Canvas*>{b, a}));
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Collect(*world), (std::vector<Canvas*>{a}));
  b->gameObject()->SetActive(true);
  a->SetEnabled(false);
  EXPECT_EQ(Collect(*world), (std::vector<Canvas*>{b}));
  a->SetEnabled(true);
  Canvas* c = AddCanvas(world->CreateObject("c"), 0);
  EXPECT_EQ(Collect(*world), (std::vector<Canvas*>{b, c, a})) << "a canvas made later";
  // The object bare was made before b and c, so its canvas precedes theirs although it was added
  // last.
  Canvas* late = AddCanvas(bare, 0);
  EXPECT_EQ(Collect(*world), (std::vector<Canvas*>{late, b, c, a})) << "a canvas added to an older object";
  world->Destroy(b->gameObject());
  world->Step(0.02f);
  EXPECT_EQ(Collect(*world), (std::vector<Canvas*>{late, c, a})) << "a freed one is gone";

  // Another world where this one was, with as many objects and components.
  world.reset();
  // The optional builds the new world in the same storage, so its address cannot tell it from the
  // old one.
  world.emplace();
  Canvas* fresh = AddCanvas(world->CreateObject("a"), 1);
  world->CreateObject("bare");
  AddCanvas(world->CreateObject("b"), 0)->gameObject()->SetActive(false);
  world->CreateObject("c");
  EXPECT_EQ(Collect(*world), (std::vector<Canvas*>{fresh}));
}

}  // namespace
