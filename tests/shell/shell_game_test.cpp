// The shipped game from its first frame: the bootstrap scene with the shipped
// settings loads the game scene, the menu comes up, the start control starts
// the run, a win saves the next level and the next-level control brings the
// game scene back for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "fixture/fresh_contexts.h"
#include "app/game_app.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "session/game_manager.h"
#include "session/save_data.h"
#include "session/save_file.h"
#include "shell/fade_script.h"
#include "shell/panel_manager.h"
#include "shell/sa.h"
#include "shell/save_notice.h"
#include "shell/settings_data.h"
#include "shell/text_script.h"

using namespace platform;
using namespace swarmfall;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ShellGameTest : public fixture::FreshContextsTest {
 protected:
  void SetUp() override {
    dataDir = (std::filesystem::temp_directory_path() / ("swarmfall_shellgame_" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dataDir);
    Log::SetSink([this](LogLevel, std::string_view l) { lines.emplace_back(l); });
    GameApp::Options o;
    o.contentDir = SWARMFALL_CONTENT_DIR;
    o.dataDir = dataDir;
    app = std::make_unique<GameApp>(o);
  }
  void TearDown() override {
    app.reset();
    std::filesystem::remove_all(dataDir);
  }
  void Frame() {
    Input::NewFrame();
    app->Frame(kFrame);
  }
  bool Until(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  GameObject* Find(const char* name) { return app->world().Find(name); }
  void Tap(const char* name) {
    Vector2 at = Find(name)->GetComponent<UIRect>()->CanvasRect().center();
    Input::NewFrame();
    Input::SetPointer(true, at);
    app->Frame(kFrame);
    Input::NewFrame();
    Input::SetPointer(false, at);
    app->Frame(kFrame);
  }
  // A first start asks for the privacy policy; a player taps OK.
  void AcceptPrivacyPolicy() {
    Frame();
    ASSERT_NE(Find("btn_alert_0"), nullptr) << "the first start asks";
    Tap("btn_alert_0");
  }
  bool MenuReady() {
    return SceneManager::activeSceneIndex() == 1 && Find("MenuPanel") && FadeScript::fadeScript &&
           !FadeScript::fadeScript->animate;
  }

  std::string dataDir;
  std::vector<std::string> lines;
  std::unique_ptr<GameApp> app;
};

TEST_F(ShellGameTest, BootMenuStartWinAndOnToTheNextLevel) {
  app->Boot();
  AcceptPrivacyPolicy();
  EXPECT_TRUE(SA::SaveData().privacyPolicyAccepted);
  EXPECT_EQ(SA::Settings().releaseSettings.buildType, SettingsData::BuildType::release);
  EXPECT_EQ(SA::Settings().loadSettings.loadingStyle, SettingsData::LoadingStyle::loadingScreen);
  ASSERT_NE(SA::TextSettingsData(), nullptr) << "the shipped text styles";
  ASSERT_TRUE(Until([&] { return MenuReady(); }, 4.0f));
  EXPECT_LT(Time::unscaledTime(), 2.6f) << "loading bar, fades and the game scene's start-up";
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "SA: Panel not found: coins"), lines.end())
      << "the game scene has its coins group (the saved-run note)";
  EXPECT_EQ(Find("SavedRun"), nullptr) << "no saved run, no note";
  EXPECT_EQ(Find("btn_dev"), nullptr) << "developer controls are hidden in a release build";
  EXPECT_NE(Find("Title")->GetComponent<TextScript>(), nullptr) << "panel texts take the shared styles";
  EXPECT_EQ(Find("LevelNumberText")->GetComponent<Text>()->text, "LEVEL 1");
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_FALSE(GameManager::instance->isGameStarted);

  Tap("btn_start");
  EXPECT_TRUE(SA::IsGame());
  EXPECT_TRUE(GameManager::instance->isGameStarted);
  EXPECT_EQ(Find("MenuPanel"), nullptr);
  EXPECT_NE(Find("GamePanel"), nullptr);

  SA::EndGame(true, 0, false, true);
  SaveData saved;
  ASSERT_TRUE(SaveFile::Read(dataDir + "/save.data", saved));
  EXPECT_EQ(saved.level, 1);
  ASSERT_NE(Find("WinPanel"), nullptr);
  EXPECT_EQ(Find("LevelCompleted")->GetComponent<Text>()->text, "LEVEL 1 COMPLETED!");
  const int loads = SceneManager::loadCount();
  Until([] { return false; }, 0.3f);  // the card pops in
  Tap("btn_next");
  ASSERT_TRUE(Until([&] { return SceneManager::loadCount() == loads + 1 && MenuReady(); }, 3.0f));
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_FALSE(GameManager::instance->isGameStarted) << "a fresh session waits for the start control";
  EXPECT_EQ(Find("LevelNumberText")->GetComponent<Text>()->text, "LEVEL 2");
  EXPECT_FALSE(SA::IsGame());
}

// A save that cannot be written (here the save's place is taken by a folder)
// leaves the run going, says so in one log line and shows a notice for a few
// seconds, also while the pause card is up.
TEST_F(ShellGameTest, ASaveThatCannotBeWrittenShowsANotice) {
  app->Boot();
  AcceptPrivacyPolicy();
  ASSERT_TRUE(Until([&] { return MenuReady(); }, 4.0f));
  std::filesystem::remove(dataDir + "/save.data");  // written when the policy was accepted
  std::filesystem::create_directories(dataDir + "/save.data/taken");
  Tap("btn_start");
  ASSERT_TRUE(GameManager::instance->isGameStarted);
  lines.clear();
  app->SendToBackground(true);  // writes the run and opens the pause card
  EXPECT_EQ(SA::saveErrors, 1);
  int said = 0;
  for (const std::string& l : lines) said += l.rfind("SA: Progress could not be saved (", 0) == 0;
  EXPECT_EQ(said, 1);
  Frame();
  GameObject* card = Find("SaveNoticeCard");
  ASSERT_NE(card, nullptr) << "the notice is on screen";
  EXPECT_EQ(card->GetComponentInChildren<Text>()->text, SaveNotice::kText);
  EXPECT_TRUE(GameManager::instance->isGameStarted) << "the run goes on";
  Until([] { return false; }, SaveNotice::kShowSeconds - 0.5f);
  EXPECT_NE(Find("SaveNoticeCard"), nullptr);
  Until([] { return false; }, 0.6f);
  EXPECT_EQ(Find("SaveNoticeCard"), nullptr) << "and goes after a few seconds";
}

}  // namespace
