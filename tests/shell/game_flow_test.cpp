// The shell's game flow: start and end of a level with their guards, the
// delayed end panel in real time, the reload through a fade, haptics behind
// the controller's throttle, and the small utilities.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fixture/shell_fixture.h"
#include "platform/device/device.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "session/save_data.h"
#include "session/save_file.h"
#include "shell/load_script.h"
#include "shell/panel_manager.h"
#include "shell/sa.h"
#include "shell/shell_builder.h"
#include "session/vibration.h"

using namespace platform;
using namespace swarmfall;

namespace shell_test {

namespace {

// Remembers what the save file held when its panel opened.
struct FileOnOpen : Component {
  // The component sits on a panel that starts hidden, so OnEnable runs at the moment the panel is
  // shown and the file is read right then. levelInFile stays -1 when there is no readable file,
  // which keeps that case apart from a saved level 0.
  std::string path;
  int levelInFile = -1;
  int opened = 0;
  void OnEnable() override {
    SaveData d;
    if (SaveFile::Read(path, d)) levelInFile = d.level;
    ++opened;
  }
};

// Stands in for the device and records each pulse as milliseconds and amplitude, so a test can
// tell a dropped pulse from a played one and check its strength.
struct Pulses : DeviceBackend {
  std::vector<std::pair<int, float>> got;
  void Vibrate(int ms, float amplitude) override { got.emplace_back(ms, amplitude); }
};

}  // namespace

class GameFlowTest : public ShellFixture {
 protected:
  // Scene 1 with the shell's panels, reached through the bootstrap; the menu is up.
  void ToMenu(int level = 0) {
    // Cleared first because the wait below takes a non-null menu as a sign that scene 1 has been
    // built; pointers left from an earlier scene would end it too soon.
    panels = {};
    WriteSettings(R"({"otherSettings": {"fadeTime": 0.25}})");
    scene1 = [this](World& w) { panels = BuildShellPanels(w); };
    Boot();
    // Set while scene 1 is still to come, so the panels are first shown with this level.
    SA::SaveData().level = level;
    ASSERT_TRUE(StepUntil([&] { return scene1Builds > 0 && panels.menu && panels.menu->activeSelf(); }));
  }
  ShellPanels panels;
};

TEST_F(GameFlowTest, StartSwitchesMenuToGameOnceAndEndNeedsALevelInPlay) {
  ToMenu();
  // The arguments seen at work in these tests are the result (true for a win), the delay in
  // seconds before the end panel, and whether to end even with no level in play.
  SA::EndGame(true, 0, false, true);
  EXPECT_EQ(SA::SaveData().level, 0) << "no level in play: ignored";
  EXPECT_FALSE(panels.win->activeSelf());

  SA::StartGame(true);
  EXPECT_TRUE(SA::IsGame());
  EXPECT_FALSE(panels.menu->activeSelf());
  EXPECT_TRUE(panels.game->activeSelf());
  EXPECT_TRUE(panels.level->activeSelf()) << "the level number stays up during play";
  // The menu is brought back by hand so that a second start would show: had it been obeyed, the
  // menu would be hidden again.
  PanelManager::manager->Activate(PanelType::menu, true);
  SA::StartGame(true);
  EXPECT_TRUE(panels.menu->activeSelf()) << "a second start is ignored";

  SA::SetIsGame(false);
  SA::EndGame(false, 0, true, true);  // forced: ends even without a level in play
  EXPECT_TRUE(panels.lose->activeSelf());
  EXPECT_FALSE(panels.game->activeSelf());
  EXPECT_FALSE(panels.level->activeSelf());
}

TEST_F(GameFlowTest, WinWithoutDelayOpensTheWinPanelInTheSameFrameAfterSaving) {
  ToMenu(4);
  // Added while the win panel is still hidden, so the one OnEnable counted below comes from
  // EndGame itself. No frame is stepped between that call and the checks, which is what proves
  // that the panel opens within it.
  auto* probe = panels.win->AddComponent<FileOnOpen>();
  probe->path = SavePath();
  SA::StartGame(true);
  SA::EndGame(true, 0, false, true);
  EXPECT_FALSE(SA::IsGame());
  EXPECT_EQ(SA::SaveData().level, 5);
  EXPECT_EQ(probe->opened, 1) << "opened at once, within the call";
  EXPECT_EQ(probe->levelInFile, 5) << "the raised level was on disk when the panel opened";
  EXPECT_TRUE(panels.win->activeSelf());
  EXPECT_FALSE(panels.lose->activeSelf());
}

TEST_F(GameFlowTest, LossWithDelayOpensTheLosePanelAfterOneRealSecondEvenWhenFrozen) {
  ToMenu(4);
  SA::StartGame(true);
  // With the time scale at zero, a delay counted in game time would never run out.
  Time::SetTimeScale(0.0f);
  SA::EndGame(false, 1.0f, false, true);
  EXPECT_FALSE(SA::IsGame()) << "the level is over at once";
  EXPECT_EQ(SA::SaveData().level, 4);
  // 59 frames fall just short of the one-second delay and 61 go past it, at a sixtieth of a second
  // each. Until then the game panel stays up, although the level already counts as over.
  Step(59);
  EXPECT_FALSE(panels.lose->activeSelf());
  EXPECT_TRUE(panels.game->activeSelf());
  Step(2);
  EXPECT_TRUE(panels.lose->activeSelf());
  EXPECT_FALSE(panels.game->activeSelf());
  // Read fails because no save file was written. On success it would fill the live record passed
  // to it, so the level has to be checked before this line.
  EXPECT_FALSE(SaveFile::Read(SavePath(), SA::SaveData())) << "a loss leaves the file to the controller";
}

TEST_F(GameFlowTest, ReloadFadesToBlackThenLoadsTheScene) {
  ToMenu();
  const int builds = scene1Builds;
  SA::ReloadScene(1);
  // The fade time is set to 0.25 s in ToMenu: after 0.2 s the scene must not have been built
  // again, after 0.3 s it must have been.
  StepSeconds(0.2f);
  EXPECT_EQ(scene1Builds, builds) << "still fading";
  StepSeconds(0.1f);
  EXPECT_EQ(scene1Builds, builds + 1);
}

TEST_F(GameFlowTest, HapticsGoThroughTheControllersThrottle) {
  auto pulses = std::make_shared<Pulses>();
  Device::SetBackend(pulses);
  // canPlayHaptic is a shared flag that a haptic uses up. While it is false calls are dropped, and
  // this test sets it back to true by hand wherever the next call should get through.
  GameManager::canPlayHaptic = false;
  SA::PlayHaptic(SA::HapticTypes::LightImpact);
  EXPECT_TRUE(pulses->got.empty()) << "throttled";
  GameManager::canPlayHaptic = true;
  SA::PlayHaptic(SA::HapticTypes::None);
  EXPECT_TRUE(pulses->got.empty());
  EXPECT_TRUE(GameManager::canPlayHaptic) << "nothing played, nothing taken";
  SA::PlayHaptic(SA::HapticTypes::LightImpact);
  SA::PlayHaptic(SA::HapticTypes::MediumImpact);  // same moment: dropped
  GameManager::canPlayHaptic = true;
  SA::PlayHaptic(SA::HapticTypes::MediumImpact);
  // Two pulses are left from the calls so far: the first light one, and the medium one sent after
  // the flag was set again. The medium one sent right behind the light one found the flag taken.
  ASSERT_EQ(pulses->got.size(), 2u);
  EXPECT_EQ(pulses->got[0].first, 20);
  EXPECT_FLOAT_EQ(pulses->got[0].second, 40.0f / 255.0f);
  EXPECT_EQ(pulses->got[1].first, 40);
  EXPECT_FLOAT_EQ(pulses->got[1].second, 120.0f / 255.0f);
  Vibration::vibrationEnabled = false;
  GameManager::canPlayHaptic = true;
  SA::PlayHaptic(SA::HapticTypes::HeavyImpact);
  EXPECT_EQ(pulses->got.size(), 2u) << "vibration off";
  // Unlike None above, a real haptic type uses up the flag even when vibration is switched off and
  // no pulse reaches the device.
  EXPECT_FALSE(GameManager::canPlayHaptic);
  // Both settings are static and would carry over into later tests, the backend with its recorder
  // included.
  Vibration::vibrationEnabled = true;
  Device::SetBackend(nullptr);
}

TEST_F(GameFlowTest, TimerRunsInRealTime) {
  ToMenu();
  int fired = 0;
  Time::SetTimeScale(0.0f);
  SA::instance->StartRoutine(SA::Timer(0.5f, [&] { ++fired; }));
  SA::instance->StartRoutine(SA::Timer(0.1f, nullptr));  // no action: just ends
  // Half a second is 30 frames, so 29 must not fire the action and 31 must have fired it, exactly
  // once.
  Step(29);
  EXPECT_EQ(fired, 0);
  Step(2);
  EXPECT_EQ(fired, 1);
}

TEST_F(GameFlowTest, Utilities) {
  struct Case {
    float h, s, v;
    Color rgb;
  };
  // Hue runs from 0 to 1, so a third is 120 degrees, pure green. Half saturation at full value
  // lifts the lowest channel to 1 * (1 - 0.5) = 0.5, which turns cyan into (0.5, 1, 1). With no
  // saturation the hue does not matter and the value 0.4 fills the three channels.
  const Case cases[] = {
      {0.0f, 1, 1, {1, 0, 0}}, {1.0f / 3, 1, 1, {0, 1, 0}}, {2.0f / 3, 1, 1, {0, 0, 1}},
      {0.5f, 0.5f, 1, {0.5f, 1, 1}}, {0.25f, 0, 0.4f, {0.4f, 0.4f, 0.4f}},
  };
  for (const Case& c : cases) {
    Color got = SA::HSVToRGB(c.h, c.s, c.v, 0.5f);
    EXPECT_NEAR(got.r, c.rgb.r, 1e-5f);
    EXPECT_NEAR(got.g, c.rgb.g, 1e-5f);
    EXPECT_NEAR(got.b, c.rgb.b, 1e-5f);
    EXPECT_EQ(got.a, 0.5f);
  }
  // The same conversion in degrees and percent: 120 / 360 is a third, hence green, and an alpha of
  // 50 becomes 0.5.
  Color degrees = SA::HSVToRGB360(120, 100, 100, 50);
  EXPECT_NEAR(degrees.g, 1.0f, 1e-5f);
  EXPECT_NEAR(degrees.r, 0.0f, 1e-5f);
  EXPECT_EQ(degrees.a, 0.5f);

  GameObject* a = world->CreateObject("Canvas");
  GameObject* b = world->CreateObject("Panel", a->tr());
  GameObject* c = world->CreateObject("Button", b->tr());
  EXPECT_EQ(SA::GetHierachyPath(c->tr()), "Canvas/Panel/Button");
  SA::SaveData().level = 12;
  // GetLevel gives the stored number as it is; the level texts on the panels count from one
  // instead.
  EXPECT_EQ(SA::GetLevel(), 12);
}

TEST_F(GameFlowTest, EventLogLinesAreNumberedAndPlainLogsAreSilentInRelease) {
  WriteSettings(R"({"releaseSettings": {"buildType": "release"}})");
  Boot();
  // Drops what the start itself logged, so the comparison below sees just these calls. The two
  // event kinds share one counter, and the plain log leaves no line at all.
  lines.clear();
  SA::Hide::EventLog("first");
  SA::Hide::EventLogWarning("second");
  SA::Hide::Log("developer only");
  EXPECT_EQ(lines, (std::vector<std::string>{"SA(0): first", "SA(1): second"}));
}

}  // namespace shell_test

namespace shell_test {

namespace {
// Whether the gate's hold on the loading scene is open: opened and not closed since.
bool GateHolds(const std::vector<std::string>& lines) {
  // A count instead of a flag, since the log keeps lines from several gates: each opened line is
  // balanced by its closed line. rfind with position 0 matches at the start of the line only.
  int held = 0;
  for (const std::string& l : lines) {
    if (l.rfind("SA: Load operation Privacy Policy opened", 0) == 0) ++held;
    if (l.rfind("SA: Load operation Privacy Policy closed", 0) == 0) --held;
  }
  return held > 0;
}

// Answers the dialog with the listed choices in turn, keeping what it was shown.
struct Dialog : DeviceBackend {
  std::vector<int> answers;
  std::vector<std::string> titles, urls;
  void ShowAlert(const std::string& title, const std::string&, const std::vector<std::string>& buttons,
                 std::function<void(int)> onChoice) override {
    titles.push_back(title + ":" + buttons[0] + "/" + buttons[1]);
    // With the list used up the answer is 0, the first button, which accepts the policy.
    int a = answers.empty() ? 0 : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    // The choice is reported before ShowAlert returns, so the gate has to cope with an answer that
    // arrives inside its own call.
    onChoice(a);
  }
  void OpenURL(const std::string& url) override { urls.push_back(url); }
};
}  // namespace

TEST_F(GameFlowTest, PrivacyGateHoldsLoadingUntilAcceptedAndSavesTheAnswer) {
  WriteSettings(R"({"releaseSettings": {"privacyPolicyTitle": "Privacy", "privacyPolicyURL": "https://x.example/p"}})");
  Boot();
  auto dialog = std::make_shared<Dialog>();
  dialog->answers = {1, Device::kAlertDismissed, 0};  // read the policy, dismiss, then accept
  Device::SetBackend(dialog);
  SA::Hide::PrivacyPolicy();
  // The dialog answers at once, yet the hold is still open here; it closes during the frames
  // stepped next.
  EXPECT_TRUE(GateHolds(lines)) << "the loading scene is held";
  Step(5);
  EXPECT_EQ(dialog->titles.size(), 3u);
  EXPECT_EQ(dialog->titles[0], "Privacy:OK/Privacy Policy");
  EXPECT_EQ(dialog->urls, std::vector<std::string>{"https://x.example/p"}) << "only the button opens the address";
  EXPECT_TRUE(SA::SaveData().privacyPolicyAccepted);
  EXPECT_FALSE(GateHolds(lines)) << "opened and closed again";
  SaveData onDisk;
  ASSERT_TRUE(SaveFile::Read(SavePath(), onDisk));
  EXPECT_TRUE(onDisk.privacyPolicyAccepted);
  SA::Hide::PrivacyPolicy();
  Step(2);
  EXPECT_EQ(dialog->titles.size(), 3u) << "accepted once, never asked again";
  Device::SetBackend(nullptr);
}

// The gate is a loop, not a call to itself: a dialog that keeps answering
// its last button (or cannot be shown at all) ends the gate, unaccepted and
// unsaved, and lets the loading go on.
TEST_F(GameFlowTest, PrivacyGateHasAWayOut) {
  struct Case {
    // The lists need at least kMaxPrivacyAsks entries. A shorter one would run out, and the dialog
    // would then answer 0 and accept.
    std::vector<int> answers;
    std::size_t asks, urls;
  } cases[] = {
      {std::vector<int>(40, 1), SA::Hide::kMaxPrivacyAsks, SA::Hide::kMaxPrivacyAsks},
      {std::vector<int>(40, Device::kAlertDismissed), SA::Hide::kMaxPrivacyAsks, 0},
      {{Device::kAlertUnavailable}, 1, 0},
  };
  WriteSettings(R"({"releaseSettings": {"privacyPolicyURL": "https://x.example/p"}})");
  Boot();
  for (const Case& c : cases) {
    auto dialog = std::make_shared<Dialog>();
    dialog->answers = c.answers;
    Device::SetBackend(dialog);
    SA::Hide::PrivacyPolicy();
    // Called again only while the first gate is still asking. If that one had already ended, this
    // would start a new gate and spoil the count of asks.
    if (SA::Hide::privacyPolicyAsking) SA::Hide::PrivacyPolicy();  // no second gate while one asks
    // Tied to the cap, so a higher kMaxPrivacyAsks also gives the gate more frames to finish
    // before the checks.
    Step(SA::Hide::kMaxPrivacyAsks + 5);
    EXPECT_EQ(dialog->titles.size(), c.asks);
    EXPECT_EQ(dialog->urls.size(), c.urls);
    EXPECT_FALSE(GateHolds(lines)) << "the loading is let go";
    EXPECT_FALSE(SA::SaveData().privacyPolicyAccepted);
    EXPECT_FALSE(SA::Hide::privacyPolicyAsking);
  }
  EXPECT_FALSE(Storage::Exists(SavePath())) << "nothing accepted, nothing written";
  Device::SetBackend(nullptr);
}

}  // namespace shell_test
