// Typing into the developer panel's level field: a tap focuses it (caret
// and text input on), digits and backspace edit it, Enter submits the level
// and lets go of the focus, a tap elsewhere takes the focus away too.
#include <gtest/gtest.h>

#include "fixture/shell_fixture.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "session/save_data.h"
#include "shell/fade_script.h"
#include "shell/panel_manager.h"
#include "shell/sa.h"
#include "shell/shell_builder.h"

using namespace platform;
using namespace swarmfall;

namespace shell_test {

class DevPanelInputTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    WriteSettings("{}");
    Boot();
    scene1 = [this](World& w) { panels = BuildShellPanels(w); };
    ASSERT_TRUE(StepUntil([&] { return panels.menu && panels.menu->activeSelf() && !panels.fade->animate; }));
    panels.manager->DevPanel();
    StepSeconds(0.5f);
    field = world->Find("LevelField")->GetComponent<InputField>();
  }
  // Text typed during one frame, as the window reports it.
  void Type(const char* typed) {
    Input::AddText(typed);
    Step();
  }
  Vector2 CentreOf(const char* name) { return world->Find(name)->GetComponent<UIRect>()->CanvasRect().center(); }

  ShellPanels panels;
  InputField* field = nullptr;
};

TEST_F(DevPanelInputTest, TapTypeBackspaceEnter) {
  SA::SaveData().level = 0;
  Type("5");
  EXPECT_EQ(field->text, "") << "nothing reaches a field without the focus";
  EXPECT_FALSE(Input::textInputWanted());

  Tap(CentreOf("LevelField"));
  EXPECT_TRUE(field->focused);
  EXPECT_TRUE(Input::textInputWanted()) << "the window turns text input (the phone's keyboard) on";
  Type("1x2");
  Type("\b");
  Type("47");
  EXPECT_EQ(field->text, "147") << "a number field takes digits only";
  Type("1234");
  EXPECT_EQ(field->text, "147123") << "six characters at most";
  Type("\b\b\b");
  Type("\n");
  EXPECT_EQ(SA::SaveData().level, 147) << "Enter changes the level";
  EXPECT_FALSE(field->focused);
  EXPECT_FALSE(Input::textInputWanted());
  Type("9");
  EXPECT_EQ(field->text, "147") << "after Enter the field no longer takes keys";

  // Focus again, then a tap elsewhere on the panel ends the edit.
  Tap(CentreOf("LevelField"));
  EXPECT_TRUE(field->focused);
  Tap({360, 60});
  EXPECT_FALSE(field->focused);
  EXPECT_FALSE(Input::textInputWanted());

  // Leaving the panel lets go of the focus as well.
  Tap(CentreOf("LevelField"));
  panels.manager->MenuPanel();
  Step();
  EXPECT_FALSE(field->focused);
  EXPECT_FALSE(Input::textInputWanted());
}

TEST(InputFieldTest, TypingRules) {
  struct Case {
    InputField::ContentType type;
    std::size_t limit;
    const char* before;
    const char* typed;
    const char* after;
  } cases[] = {
      {InputField::ContentType::Standard, 0, "", "ab c", "ab c"},
      {InputField::ContentType::Standard, 0, "h\xC3\xA9", "\b", "h"},            // backspace takes a whole character
      {InputField::ContentType::Standard, 3, "ab", "\xC3\xA9z", "ab\xC3\xA9"},   // the limit counts characters
      {InputField::ContentType::Standard, 0, "", "a\tb\x01", "ab"},              // control characters are dropped
      {InputField::ContentType::IntegerNumber, 0, "", "-4-2", "-42"},            // a sign leads only
      {InputField::ContentType::IntegerNumber, 0, "", "\b\b7", "7"},             // backspace on empty is harmless
  };
  for (const Case& c : cases) {
    InputField f;
    f.contentType = c.type;
    f.characterLimit = c.limit;
    f.text = c.before;
    f.Type(c.typed);
    EXPECT_EQ(f.text, c.after) << '"' << c.before << "\" + \"" << c.typed << '"';
  }
  InputField f;
  std::string submitted, ended;
  f.onSubmit = [&](const std::string& t) { submitted = t; };
  f.onEndEdit = [&](const std::string& t) { ended = t; };
  f.Focus(true);
  f.Type("12\n3");
  EXPECT_EQ(submitted, "12");
  EXPECT_EQ(ended, "12");
  EXPECT_EQ(f.text, "12") << "what follows Enter in the same frame is not typed";
  EXPECT_FALSE(f.focused);
}

}  // namespace shell_test
