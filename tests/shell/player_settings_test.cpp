// The player's settings: a toggle on the settings panel flips its choice,
// takes effect at once and is written to settings.json beside the save (the
// save file itself is not touched); the next start reads it back; a broken
// file means the defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fixture/shell_fixture.h"
#include "platform/audio/audio.h"
#include "platform/scene/game_object.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "session/run_stats.h"
#include "shell/fade_script.h"
#include "shell/panel_manager.h"
#include "shell/player_settings.h"
#include "platform/device/device.h"
#include "shell/sa.h"
#include "shell/shell_builder.h"
#include "session/vibration.h"
#include "world/damage_indicator.h"
#include "world/screen_shake.h"

using namespace platform;
using namespace swarmfall;

namespace shell_test {

class PlayerSettingsTest : public ShellFixture {
 protected:
  void TearDown() override {
    // The choices are static and outlive the test. Resetting the record changes only the stored
    // values; Apply then carries them to sound, vibration and the other switches.
    PlayerSettings::Current() = PlayerSettings{};
    PlayerSettings::Apply();
    ShellFixture::TearDown();
  }
  void ToSettingsPanel() {
    WriteSettings("{}");
    Boot();
    scene1 = [this](World& w) { panels = BuildShellPanels(w); };
    // The fade has to be over as well, or it would swallow the taps on the toggles.
    ASSERT_TRUE(StepUntil([&] { return panels.menu && panels.menu->activeSelf() && !panels.fade->animate; }));
    panels.manager->SettingsPanel();
    StepSeconds(0.5f);  // the card has popped in
  }
  void TapControl(const char* name) { Tap(world->Find(name)->GetComponent<UIRect>()->CanvasRect().center()); }
  std::string FileText() {
    std::ifstream in(PlayerSettings::Path());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  ShellPanels panels;
};

TEST_F(PlayerSettingsTest, TogglesTakeEffectAndAreWrittenBesideTheSave) {
  ToSettingsPanel();
  EXPECT_EQ(PlayerSettings::Path(), dataDir + "/settings.json");
  struct Toggle {
    const char* control;
    std::function<bool()> inEffect;  ///< the choice as the game obeys it
  } toggles[] = {
      {"btn_sound", [] { return !Audio::muted(); }},
      {"btn_music", [] { return !Audio::musicMuted(); }},
      {"btn_vibration", [] { return Vibration::vibrationEnabled; }},
      {"btn_damage_numbers", [] { return DamageIndicator::enabled; }},
      {"btn_screen_shake", [] { return ScreenShake::enabled; }},
      {"btn_run_stats", [] { return RunStats::shown; }},
  };
  for (const Toggle& t : toggles) {
    EXPECT_TRUE(t.inEffect()) << t.control << " starts on";
    TapControl(t.control);
    Step();
    EXPECT_FALSE(t.inEffect()) << t.control << " switched off";
    EXPECT_NE(world->Find(t.control)->GetComponentInChildren<Text>()->text.find(": OFF"), std::string::npos);
  }
  // The battery saver starts off: 60 frames a second, a browser's canvas at up to two pixels a point.
  EXPECT_EQ(Device::targetFrameRate(), 60);
  EXPECT_EQ(Device::pixelRatioCap(), 2.0f);
  TapControl("btn_battery_saver");
  Step();
  EXPECT_EQ(Device::targetFrameRate(), 30);
  EXPECT_EQ(Device::pixelRatioCap(), 1.0f);
  EXPECT_NE(world->Find("btn_battery_saver")->GetComponentInChildren<Text>()->text.find("BATTERY SAVER: ON"),
            std::string::npos);
  EXPECT_EQ(FileText(), R"({"sound":false,"music":false,"vibration":false,"damageNumbers":false,"screenShake":false,"runStats":false,)"
                        R"("batterySaver":true})" "\n");
  EXPECT_FALSE(Storage::Exists(SavePath())) << "the choices never go into the save file";

  // The next start reads them back.
  PlayerSettings::Current() = PlayerSettings{};
  PlayerSettings::Load();
  EXPECT_FALSE(PlayerSettings::Current().sound);
  EXPECT_FALSE(PlayerSettings::Current().runStats);
  EXPECT_TRUE(Audio::muted());
  TapControl("btn_sound");
  Step();
  EXPECT_NE(FileText().find(R"("sound":true)"), std::string::npos);
}

TEST_F(PlayerSettingsTest, AMissingOrBrokenFileMeansTheDefaults) {
  WriteSettings("{}");
  Boot();
  EXPECT_TRUE(PlayerSettings::Current().sound) << "no file yet";
  // Three kinds of damage: text that is not JSON, JSON that is not an object, and an object with a
  // value of the wrong type. In the last one only the bad key falls back to its default.
  for (const char* text : {"not json", "[1, 2]", R"({"sound": "off", "screenShake": false})"}) {
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(PlayerSettings::Path()) << text;
    PlayerSettings::Load();
    EXPECT_TRUE(PlayerSettings::Current().sound) << text;
  }
  // Looks at what the last round of the loop left behind, so the row with the mixed keys has to
  // stay last.
  EXPECT_FALSE(PlayerSettings::Current().screenShake) << "a good key is kept beside a bad one";
  EXPECT_TRUE(Logged("SA: Settings file unreadable, using the defaults: " + PlayerSettings::Path()));
}

}  // namespace shell_test
