/*
 * Tests a developer panel that puts a typed level into the save record, resets that record and has
 * its buttons wired by a builder. The fixture makes a bare panel with an input field and collects
 * error log lines, so a refusal shows both as an unchanged level and as one logged error. The last
 * test presses the built buttons instead of calling the panel's methods.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture/fresh_contexts.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_elements.h"
#include "session/save_data.h"
#include "shell/dev_panel.h"
#include "shell/dev_panel_builder.h"
#include "shell/sa.h"

using namespace platform;
using namespace swarmfall;

namespace {

class DevPanelTest : public fixture::FreshContextsTest {
 protected:
  void SetUp() override {
    Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
    GameObject* go = world.CreateObject("dev");
    panel = go->AddComponent<DevPanel>();
    panel->ipf = go->AddComponent<InputField>();
  }
  World world;
  DevPanel* panel = nullptr;
  std::vector<std::string> errors;
};

TEST_F(DevPanelTest, TypedLevelBecomesTheSaveLevel) {
  struct Case {
    const char* typed;
    int level;
  } cases[] = {{"7", 7}, {" 12 ", 12}, {"+3", 3}, {"0", 0}, {"-0", 0}};
  for (const Case& c : cases) {
    // 99 is none of the expected levels, so a call that changed nothing would fail, the zero rows
    // included.
    SA::SaveData().level = 99;
    panel->ipf->text = c.typed;
    panel->Call();
    EXPECT_EQ(SA::SaveData().level, c.level) << '"' << c.typed << '"';
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(DevPanelTest, AnythingButAWholeNumberFromZeroUpIsRefusedAndLogged) {
  // A space inside the number is refused, though spaces around it are accepted above. 99999999999
  // does not fit a 32-bit int and must be refused, not wrapped.
  const char* bad[] = {"", "   ", "abc", "3.5", "4x", "1 2", "99999999999", "-1", "-250"};
  for (const char* typed : bad) {
    errors.clear();
    SA::SaveData().level = 5;
    panel->ipf->text = typed;
    panel->ChangeLevel();
    EXPECT_EQ(SA::SaveData().level, 5) << '"' << typed << '"';
    EXPECT_EQ(errors.size(), 1u) << '"' << typed << '"';
  }
}

TEST_F(DevPanelTest, ResetReplacesTheRecordWithAFreshOneWithoutWritingIt) {
  SaveData& data = SA::SaveData();
  data.level = 8;
  data.privacyPolicyAccepted = true;
  data.playerHealth = 40;
  data.weaponDatas.Add({2, 3});
  panel->ResetData();
  // Fetched again after the reset, so the checks read the record that SaveData() now returns.
  const SaveData& fresh = SA::SaveData();
  EXPECT_EQ(fresh.level, 0);
  EXPECT_FALSE(fresh.privacyPolicyAccepted);
  EXPECT_EQ(fresh.playerHealth, 100);
  EXPECT_TRUE(fresh.weaponDatas.empty());
  EXPECT_EQ(fresh.weaponDatas.version, 0);
}

TEST_F(DevPanelTest, BuiltPanelWiresItsButtons) {
  GameObject* root = world.CreateObject("pan_dev");
  bool backed = false;
  DevPanel* built = BuildDevPanelContent(world, root->tr(), [&backed] { backed = true; });
  ASSERT_NE(built->ipf, nullptr);
  auto click = [&](const char* name) {
    GameObject* go = world.Find(name);
    // A failed ASSERT returns from this lambda only; the test itself goes on.
    ASSERT_NE(go, nullptr) << name;
    go->GetComponent<Button>()->onClick();
  };
  SA::SaveData().level = 1;
  built->ipf->text = "4";
  click("Change Level");
  EXPECT_EQ(SA::SaveData().level, 4);
  click("Reset Data");
  EXPECT_EQ(SA::SaveData().level, 0);
  click("Back");
  EXPECT_TRUE(backed);
}

}  // namespace
