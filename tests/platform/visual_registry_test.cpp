// Looks join the registry the renderer draws from when they go live and leave
// when they are disabled, hidden or destroyed; handles tell one registration
// from the next even when a freed object's memory comes back as a new one.
#include <gtest/gtest.h>

#include <vector>

#include "fixture/fresh_engine_test.h"
#include "platform/render/visual.h"
#include "platform/render/visual_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/setup/engine_setup.h"

using namespace platform;

namespace {

class VisualRegistryTest : public fixture::FreshEngineTest {
 protected:
  void SetUp() override {
    EngineSetup{}.Apply(world);
    registry = world.GetSystem<VisualRegistry>();
    ASSERT_NE(registry, nullptr);
  }

  std::vector<const Visual*> Live() const {
    std::vector<const Visual*> out;
    for (const Visual* v : registry->slots())
      if (v) out.push_back(v);
    return out;
  }

  World world;
  VisualRegistry* registry = nullptr;
};

TEST_F(VisualRegistryTest, OnlyLiveLooksAreRegistered) {
  GameObject* shown = world.CreateObject("shown");
  Visual* a = shown->AddComponent<Visual>();
  GameObject* pooled = world.CreateObject("pooled", nullptr, false);
  Visual* b = pooled->AddComponent<Visual>();
  GameObject* child = world.CreateObject("child", shown->tr());
  Visual* c = child->AddComponent<Visual>();
  EXPECT_EQ(Live(), (std::vector<const Visual*>{a, c}));
  EXPECT_TRUE(a->handle().valid());
  EXPECT_FALSE(b->handle().valid());

  pooled->SetActive(true);
  shown->SetActive(false);  // hides the child with it
  EXPECT_EQ(Live(), (std::vector<const Visual*>{b}));
  EXPECT_FALSE(c->handle().valid());

  b->SetEnabled(false);
  EXPECT_EQ(registry->liveCount(), 0u);
  shown->SetActive(true);
  EXPECT_EQ(registry->liveCount(), 2u);
  world.Destroy(child);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(Live(), (std::vector<const Visual*>{a}));
}

TEST_F(VisualRegistryTest, AReusedSlotGetsANewGenerationAcrossAReload) {
  Visual* first = world.CreateObject("gem")->AddComponent<Visual>();
  const VisualHandle old = first->handle();
  world.UnloadScene();
  EXPECT_EQ(registry->liveCount(), 0u);
  // The new scene's first look may sit in the old one's memory and slot; the
  // handle still tells them apart.
  Visual* second = world.CreateObject("gem")->AddComponent<Visual>();
  EXPECT_EQ(second->handle().slot, old.slot);
  EXPECT_NE(second->handle().generation, old.generation);
  EXPECT_EQ(registry->generation(second->handle().slot), second->handle().generation);
}

TEST(VisualRegistryAlone, AWorldWithoutTheRegistryDrawsNothingAndKeepsNoHandles) {
  World world;
  Visual* v = world.CreateObject("o")->AddComponent<Visual>();
  EXPECT_FALSE(v->handle().valid());
  world.UnloadScene();  // leaving does not touch a registry it never joined
}

}  // namespace
