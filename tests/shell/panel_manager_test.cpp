// The panels of the game scene: the start shows the menu with the level
// group (and warns about the missing coins group), each event switches the
// right groups, only the first panel of a type is ever switched, level texts
// read right, and the screen fade blocks touches while it runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixture/shell_fixture.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "session/save_data.h"
#include "session/button_click.h"
#include "shell/fade_script.h"
#include "shell/get_current_level.h"
#include "shell/panel_manager.h"
#include "shell/panel_type_holder.h"
#include "shell/sa.h"
#include "shell/shell_builder.h"
#include "shell/settings_data.h"
#include "shell/shell_state.h"

using namespace platform;
using namespace swarmfall;

namespace shell_test {

class PanelManagerTest : public ShellFixture {
 protected:
  void ToMenu(int level, const std::string& settings = "{}", bool secondWin = false) {
    // Old pointers must go before the wait at the end, which reads panels.menu to learn that the
    // new scene is built.
    panels = {};
    WriteSettings(settings);
    Boot();
    SA::SaveData().level = level;
    scene1 = [this, secondWin](World& w) {
      panels = BuildShellPanels(w);
      // A scene without a coins group, as the panel manager must cope with.
      for (auto& o : w.objects())
        if (o->name == "CoinsPanel") o->transform.SetParent(nullptr, false);
      // The second win panel is created after the regular ones and starts hidden, so it comes
      // later in the search for a win panel.
      if (!secondWin) return;
      extraWin = w.CreateObject("SecondWin", panels.canvas->transform(), false);
      extraWin->AddComponent<PanelTypeHolder>()->panelType = PanelType::win;
    };
    // Waits for the opening fade as well as the menu, since the fade image would swallow the taps
    // that follow.
    ASSERT_TRUE(StepUntil([&] { return panels.menu && panels.menu->activeSelf() && !panels.fade->animate; }));
  }
  bool Shown(GameObject* p) { return p->activeSelf(); }
  std::string TextOf(const char* name) {
    GameObject* go = world->Find(name);
    // A null from Find is read as a hidden object, so a text that is not on show fails a
    // comparison with a readable word instead of crashing the test.
    return go ? go->GetComponent<Text>()->text : "<hidden>";
  }
  Vector2 CentreOf(const char* name) { return world->Find(name)->GetComponent<UIRect>()->CanvasRect().center(); }

  ShellPanels panels;
  GameObject* extraWin = nullptr;
};

TEST_F(PanelManagerTest, SceneStartShowsTheMenuAndWarnsAboutTheMissingCoinsGroup) {
  ToMenu(0);
  EXPECT_EQ(CountLogged("SA: Panel not found: coins"), 1);
  EXPECT_TRUE(Shown(panels.menu));
  EXPECT_TRUE(Shown(panels.level));
  for (GameObject* p : {panels.game, panels.win, panels.lose, panels.settings, panels.records, panels.dev})
    EXPECT_FALSE(Shown(p));
  // The eight are the menu and level groups plus the six hidden panels listed above. The coins
  // group was moved out of the canvas and is not among them.
  EXPECT_EQ(PanelManager::manager->panels().size(), 8u) << "hidden panels are found too";
}

TEST_F(PanelManagerTest, RecordsOpenFromTheMenuAndTheMenuShowsADailyRunReadyToPlay) {
  ToMenu(0);
  Tap(CentreOf("btn_records"));
  StepSeconds(0.5f);
  EXPECT_TRUE(Shown(panels.records));
  EXPECT_FALSE(Shown(panels.menu));
  EXPECT_EQ(world->Find("NoRecords")->activeSelf(), true) << "no level finished yet";
  Tap(CentreOf("btn_records_back"));
  StepSeconds(0.5f);
  EXPECT_TRUE(Shown(panels.menu));
  EXPECT_FALSE(Shown(panels.records));

  auto label = [this](const char* control) { return world->Find(control)->GetComponentInChildren<Text>()->text; };
  EXPECT_EQ(label("btn_start"), "START");
  EXPECT_EQ(label("btn_daily"), "DAILY");
  ShellState::current().dailyDate = "2027-01-02";  // as the DAILY control leaves it for the next scene
  // The menu's labels are written when it is shown, so it has to be opened again before the new
  // date appears on them.
  panels.manager->MenuPanel();
  EXPECT_EQ(label("btn_start"), "PLAY DAILY");
  EXPECT_EQ(label("btn_daily"), "BACK");
  EXPECT_EQ(TextOf("Tagline"), "2 JAN 2027");
  // A daily run has no level number: its words take the place of the level text and number, and
  // the ending still comes from the settings.
  EXPECT_EQ(GetCurrentLevel::ComposeDaily(GetCurrentLevel::TextType::levelFailed),
            "DAILY RUN " + SA::Settings().uiSettings.levelFailedText);
  ShellState::current().dailyDate.clear();
}

TEST_F(PanelManagerTest, EachOperationSwitchesItsGroups) {
  ToMenu(0);
  PanelManager& pm = *PanelManager::manager;
  struct Case {
    const char* what;
    void (PanelManager::*op)();
    std::vector<GameObject*> shown;
  };
  // The operations run one after another on the same scene, so each row describes what is left
  // after the rows before it. The menu shows in the lose row only because the menu row came just
  // before, while the level group shown there is hidden by the loss. Reordering the rows changes
  // what is expected.
  const std::vector<Case> cases = {
      {"game", &PanelManager::GamePanel, {panels.level, panels.game}},
      {"win", &PanelManager::WinPanel, {panels.win}},
      {"menu", &PanelManager::MenuPanel, {panels.menu, panels.level}},
      {"lose", &PanelManager::LosePanel, {panels.menu, panels.lose}},  // menu untouched by the loss
      {"settings", &PanelManager::SettingsPanel, {panels.settings}},
      {"dev", &PanelManager::DevPanel, {panels.dev}},
  };
  for (const Case& c : cases) {
    (pm.*c.op)();
    for (GameObject* p : {panels.menu, panels.level, panels.game, panels.win, panels.lose, panels.settings, panels.dev}) {
      bool expected = std::find(c.shown.begin(), c.shown.end(), p) != c.shown.end();
      EXPECT_EQ(Shown(p), expected) << c.what << ": " << p->name;
    }
  }
}

TEST_F(PanelManagerTest, OnlyTheFirstPanelOfATypeIsSwitched) {
  ToMenu(0, "{}", true);
  PanelManager::manager->WinPanel();
  EXPECT_TRUE(Shown(panels.win));
  EXPECT_FALSE(Shown(extraWin));
  // Shown by hand so that hiding the win type could be seen on it: the first panel goes away and
  // this one stays.
  extraWin->SetActive(true);
  PanelManager::manager->Activate(PanelType::win, false);
  EXPECT_FALSE(Shown(panels.win));
  EXPECT_TRUE(Shown(extraWin)) << "the second one is never touched";
}

TEST_F(PanelManagerTest, LevelTextsUseTheSettingsWordsAndTheSavedLevel) {
  ToMenu(2);
  // The saved level counts from zero, so level 2 reads as 3.
  EXPECT_EQ(TextOf("LevelNumberText"), "LEVEL 3");
  SA::StartGame(true);
  SA::EndGame(true, 0, false, true);  // raises the level to 3
  // The win has already raised the saved level to 3 when this text is written, so it uses that
  // number without adding one. A loss does not raise the level, so the failed text below adds one
  // to 2.
  EXPECT_EQ(TextOf("LevelCompleted"), "LEVEL 3 COMPLETED!") << "the level just won";
  SA::SaveData().level = 2;
  EXPECT_EQ(GetCurrentLevel::Compose(GetCurrentLevel::TextType::levelFailed, 2), "LEVEL 3 FAILED!");
  // Runs a second start with other settings inside one test. The fixture is closed and opened by
  // hand, and the framework's own TearDown then closes the second one.
  TearDown();
  SetUp();
  ToMenu(0, R"({"uiSettings": {"levelText": "STAGE", "levelFailedText": "LOST"}})");
  // The label keeps STAGE 1 from the level 0 it was shown with, while the lose text is written
  // when its panel opens and gives 7 + 1 = 8.
  SA::SaveData().level = 7;  // the text was written when the panel was shown
  EXPECT_EQ(TextOf("LevelNumberText"), "STAGE 1");
  SA::StartGame(true);
  SA::EndGame(false, 0, false, true);
  EXPECT_EQ(TextOf("LevelFailed"), "STAGE 8 LOST");
}

TEST_F(PanelManagerTest, RetryClearsTheLevelInPlayThenReloads) {
  ToMenu(0);
  SA::StartGame(true);
  SA::EndGame(false, 0, false, true);
  // The loss has already cleared the flag. Setting it again makes the check after the tap prove
  // that the retry control clears it.
  SA::SetIsGame(true);  // as if something had restarted the level meanwhile
  const int builds = scene1Builds;
  StepSeconds(0.3f);  // the card has popped in
  Tap(CentreOf("btn_retry"));
  EXPECT_FALSE(SA::IsGame());
  // The reload waits for its fade, so the new build is awaited for up to two seconds. The builder
  // then refills panels, and the menu in the next line is the new scene's.
  ASSERT_TRUE(StepUntil([&] { return scene1Builds == builds + 1; }, 2.0f));
  ASSERT_TRUE(StepUntil([&] { return panels.menu->activeSelf(); }));
  SA::StartGame(true);
  EXPECT_TRUE(SA::IsGame()) << "the next start control starts the level again";
}

TEST_F(PanelManagerTest, TheFadeSwallowsTouchesWhileItRuns) {
  ToMenu(0);
  // Scene 1 opened with a fade from black; start a fresh one and tap through it.
  Time::SetTimeScale(0.0f);
  // false fades from black to clear and true, used in the next test, from clear to black.
  FadeScript::StartFade(false, nullptr);
  FadeScript* fade = FadeScript::fadeScript;
  EXPECT_EQ(fade->image->color.a, 1.0f);
  Tap(CentreOf("btn_start"));
  EXPECT_FALSE(SA::IsGame()) << "blocked by the fade image";
  StepSeconds(0.2f);
  // Compared with the fade's own clock and not with 0.2 s, because the tap before it may have used
  // up frames too. 0.375 is the fade time when the settings file names none.
  EXPECT_NEAR(fade->image->color.a, 1.0f - fade->time / 0.375f, 1e-4f) << "fades in real time";
  // Together at least 0.4 s, past the 0.375 s fade, so the image is clear and lets the next tap
  // through.
  StepSeconds(0.2f);
  EXPECT_FALSE(fade->animate);
  EXPECT_EQ(fade->image->color.a, 0.0f);
  Tap(CentreOf("btn_start"));
  EXPECT_TRUE(SA::IsGame());
  EXPECT_TRUE(Shown(panels.game));
}

TEST_F(PanelManagerTest, ARestartedFadeDropsTheEarlierAction) {
  ToMenu(0);
  int first = 0, second = 0;
  FadeScript::StartFade(true, [&] { ++first; });
  // Short of the 0.375 s fade, so the first action is still waiting when the second fade starts.
  StepSeconds(0.2f);
  FadeScript::StartFade(true, [&] { ++second; });
  EXPECT_EQ(FadeScript::fadeScript->image->color.a, 0.0f) << "starts over from clear";
  // Long enough for the second fade to end, and for the first to have ended had it gone on. Only
  // the second action may have run, and the screen stays black afterwards.
  StepSeconds(0.5f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(FadeScript::fadeScript->image->color.a, 1.0f);
}

}  // namespace shell_test
