// The menu's note about a saved run: written when the menu shows, gone once
// the level is under way (the coins group itself stays up through play).
#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_elements.h"
#include "session/save_data.h"
#include "shell/sa.h"
#include "shell/saved_run_text.h"

using namespace platform;
using namespace swarmfall;

namespace {

TEST(SavedRunTextTest, TheNoteShowsOnTheMenuAndLeavesWhenTheLevelStarts) {
  World world;
  SA::SetIsGame(false);
  SA::SaveData().gameTime = 191.0f;
  SA::SaveData().playerLevel = 5;
  GameObject* group = world.CreateObject("CoinsPanel", nullptr, false);
  auto* note = group->AddComponent<SavedRunText>();
  note->pill = world.CreateObject("SavedRun", group->tr());
  note->text = world.CreateObject("Label", note->pill->tr())->AddComponent<Text>();
  group->SetActive(true);
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(note->pill->activeSelf());
  EXPECT_NE(note->text->text.find("LV 6"), std::string::npos) << note->text->text;
  EXPECT_NE(note->text->text.find("3:11"), std::string::npos) << note->text->text;

  SA::SetIsGame(true);
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(note->pill->activeSelf()) << "never over the run's own cards";
  EXPECT_TRUE(group->activeSelf());

  SA::SetIsGame(false);
  SA::SaveData() = {};
  world.UnloadScene();
}

}  // namespace
