// Start-up: the bootstrap builds the shell once, loads the settings and the
// save record, and the loader reaches the game scene on the right beat for
// each loading style and type; the backdrop, developer-only objects and a
// second bootstrap behave.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "fixture/shell_fixture.h"
#include "monetisation/ad_script.h"
#include "monetisation/event_script.h"
#include "platform/device/device.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage.h"
#include "platform/time/time.h"
#include "platform/ui/ui_elements.h"
#include "session/save_data.h"
#include "session/save_file.h"
#include "shell/development.h"
#include "shell/disable_on_release.h"
#include "shell/other_settings.h"
#include "shell/sdk_script.h"
#include "shell/initialize.h"
#include "shell/load_fill_bar.h"
#include "shell/load_script.h"
#include "shell/sa.h"
#include "shell/settings_data.h"
#include "shell/shell_builder.h"

using namespace platform;
using namespace swarmfall;

namespace shell_test {

namespace {

// Builds the settings JSON with a fixed loading colour that tests can recognise. The text in
// `more` follows the closed loadSettings object, so it has to begin with a comma to keep the JSON
// valid.
std::string Settings(const char* style, const char* type, const char* more = "") {
  return std::string(R"({"loadSettings": {"loadingStyle": ")") + style + R"(", "loadingType": ")" + type +
         R"(", "loadingColor": "#203040"})" + more + "}";
}

// Tells whether the component at position i is a T. The bounds check comes first, so an index past
// the end gives false instead of reading outside the list.
template <class T>
bool Is(GameObject* go, std::size_t i) {
  return i < go->components().size() && dynamic_cast<T*>(go->components()[i].get()) != nullptr;
}

}  // namespace

class BootstrapTest : public ShellFixture {};

TEST_F(BootstrapTest, SetsUpTheShellOnceWithItsServicesInOrder) {
  WriteSettings(Settings("black", "directly"));
  Boot();
  ASSERT_NE(SA::Init, nullptr);
  ASSERT_NE(SA::instance, nullptr);
  GameObject* host = SA::Init->gameObject();
  EXPECT_TRUE(host->dontDestroyOnLoad);
  EXPECT_EQ(host->transform.parent(), nullptr);
  ASSERT_EQ(host->components().size(), 8u);
  // Components are checked by position, so adding, removing or reordering a service in the
  // bootstrap means changing this list and the count above it.
  EXPECT_TRUE(Is<Initialize>(host, 0));
  EXPECT_TRUE(Is<LoadScript>(host, 1));
  EXPECT_TRUE(Is<EventScript>(host, 2));
  EXPECT_TRUE(Is<AdScript>(host, 3));
  EXPECT_TRUE(Is<Development>(host, 4));
  EXPECT_TRUE(Is<OtherSettings>(host, 5));
  EXPECT_TRUE(Is<SDKScript>(host, 6));
  EXPECT_TRUE(Is<SA>(host, 7));
  EXPECT_EQ(Device::targetFrameRate(), 60);
  EXPECT_EQ(Device::vSyncCount(), 0);
  // _loadOperation counts the operations still open; the game scene is reached once it is back at
  // 0.
  EXPECT_EQ(LoadScript::_loadOperation, 1) << "\"Init\" holds the loading scene";
  EXPECT_EQ(SA::Settings().loadSettings.loadingColor, Color::Hex(0x203040));
}

TEST_F(BootstrapTest, MissingSettingsAssetGivesTheDefaults) {
  WriteSettings("");
  Boot();
  const SettingsData& s = SA::Settings();
  EXPECT_EQ(s.releaseSettings.buildType, SettingsData::BuildType::development);
  EXPECT_TRUE(s.loadSettings.loadSaveData);
  EXPECT_EQ(s.loadSettings.loadingType, SettingsData::LoadingType::directly);
  EXPECT_EQ(s.loadSettings.loadingStyle, SettingsData::LoadingStyle::black);
  EXPECT_EQ(s.loadSettings.loadingColor, Color(0, 0, 0, 1));
  // This default fade is the 0.375 s that appears in the expected times of the loading test below.
  EXPECT_FLOAT_EQ(s.otherSettings.fadeTime, 0.375f);
  EXPECT_EQ(s.uiSettings.levelText, "LEVEL");
  EXPECT_EQ(s.uiSettings.levelCompletedText, "COMPLETED!");
  EXPECT_EQ(s.uiSettings.levelFailedText, "FAILED!");
  EXPECT_EQ(SA::TextSettingsData(), nullptr);
}

// When the game scene is asked for, for each way of loading (real seconds from start-up).
TEST_F(BootstrapTest, GameSceneArrivesOnTheLoadersBeat) {
  struct Case {
    const char* style;
    const char* type;
    float expected;  ///< s
  };
  // The bar's amount is 0.5 t^3, so it is full when t^3 = 2, at the cube root of 2, about 1.26 s.
  const float fill = 1.2599f;  // 0.5 t^3 = 1
  // The times add up the phases that follow one another. Black and directly gives 0.25 + 0.375 =
  // 0.625 s; the loading screen with async gives 0.375 + 1.26 + 0.375, about 2.01 s, plus three
  // frames. The 0.25 s is the hold named "Init", and 0.375 s is the default fade.
  const Case cases[] = {
      {"black", "directly", 0.25f + 0.375f},                               // "Init" closes last
      {"loadingScreen", "directly", 1 * kFrame + 0.1f + fill + 0.375f},    // bar starts in frame 1
      {"loadingScreen", "async", 0.375f + 3 * kFrame + fill + 0.375f},     // bar waits for the load
      {"black", "async", 0.25f + 0.375f + 2 * kFrame},                     // the load begins under black
  };
  for (const Case& c : cases) {
    // Ends the current fixture state and starts a new one, so each case has its own world and
    // counters. The pair stays balanced with the SetUp before the test body and the TearDown after
    // it.
    TearDown();
    SetUp();
    WriteSettings(Settings(c.style, c.type));
    Boot();
    // The limit of 5 s is well above the slowest case, about 2 s, so running into it means the
    // loader is stuck.
    ASSERT_TRUE(StepUntil([&] { return scene1Builds > 0; }, 5.0f)) << c.style << "/" << c.type;
    // A scene can be built only on a frame, so the time is compared within two and a half frames
    // and not exactly.
    EXPECT_NEAR(scene1BuiltAt, c.expected, 2.5f * kFrame) << c.style << "/" << c.type;
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    EXPECT_EQ(LoadScript::_loadOperation, 0);
    EXPECT_EQ(Logged("SA: Loading async"), std::string(c.type) == "async");
    EXPECT_EQ(Logged("LoadBarFinished()"), std::string(c.type) == "async" && std::string(c.style) == "loadingScreen");
    EXPECT_NE(SA::instance, nullptr) << "the shell survives the scene change";
  }
}

TEST_F(BootstrapTest, LoadingBarFillsAsACubeOfRealTime) {
  WriteSettings(Settings("loadingScreen", "directly"));
  Boot();
  LoadFillBar* bar = LoadFillBar::loadFillBar;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->fillImage->fillAmount, 0.0f);
  Step(7);  // past 0.1 s: filling
  ASSERT_TRUE(bar->startFill);
  Time::SetTimeScale(0.0f);  // real time: a frozen game still loads
  StepSeconds(1.0f);
  // The check uses the bar's own clock, because filling began partway through the steps above. At
  // t = 1 the bar would be half full.
  const float t = bar->time;
  EXPECT_NEAR(bar->fillImage->fillAmount, 0.5f * t * t * t, 1e-4f);
  EXPECT_EQ(LoadScript::_loadOperation, 1) << "\"Fill Bar\" still open";
  // This takes the clock past 1.26 s. At t = 1.3 the formula gives about 1.1, so the exact 1.0
  // below also shows that the amount is capped.
  StepSeconds(0.3f);
  EXPECT_EQ(bar->fillImage->fillAmount, 1.0f);
  EXPECT_FALSE(bar->startFill);
  EXPECT_EQ(LoadScript::_loadOperation, 0);
}

TEST_F(BootstrapTest, BarWithoutFillImageStepsAsideWithAnError) {
  WriteSettings(Settings("loadingScreen", "directly"));
  // Replaces scene 0 with one that holds just the bootstrap and a bar whose fillImage is left
  // unset.
  SceneManager::Register(0, [](World& w) {
    GameObject* boot = w.CreateObject("SA");
    boot->AddComponent<Initialize>();
    w.CreateObject("Bar")->AddComponent<LoadFillBar>();
  });
  SceneManager::Register(1, [this](World&) { scene1BuiltAt = Time::unscaledTime(); ++scene1Builds; });
  // LoadNow builds the scene before it returns, so the error can be looked for without stepping a
  // frame.
  SceneManager::LoadNow(0);
  EXPECT_TRUE(Logged("SA: Set fillImage in Load Scene."));
  ASSERT_TRUE(StepUntil([&] { return scene1Builds > 0; }, 3.0f));
  // The bar opens no operation that would delay the change, so the scene arrives after the 0.25 s
  // hold and not after the 1.26 s fill.
  EXPECT_NEAR(scene1BuiltAt, 0.25f, 2.5f * kFrame) << "no fade in this scene: \"Init\" alone decides";
}

TEST_F(BootstrapTest, BackdropShowsOnlyForTheBlackStyleInTheLoadingColour) {
  // Both styles use the same colour, which leaves the image's enabled state as the one difference
  // between the two runs.
  for (const char* style : {"black", "loadingScreen"}) {
    TearDown();
    SetUp();
    WriteSettings(Settings(style, "directly"));
    Boot();
    Step();
    GameObject* backdrop = world->Find("LoadBlack");
    ASSERT_NE(backdrop, nullptr);
    auto* image = backdrop->GetComponent<Image>();
    EXPECT_EQ(image->enabled(), std::string(style) == "black") << style;
    EXPECT_EQ(image->color, Color::Hex(0x203040)) << style;
  }
}

TEST_F(BootstrapTest, EnteringSceneZeroAgainNeitherRepeatsTheSetUpNorStrands) {
  WriteSettings(Settings("black", "directly"));
  Boot();
  ASSERT_TRUE(StepUntil([&] { return scene1Builds == 1; }));
  Initialize* first = SA::Init;
  // Set in memory without saving, so reading the record again from disk would lose the 6 and fail
  // the check below.
  SA::SaveData().level = 6;  // the record in memory is not read again
  const std::size_t services = first->gameObject()->components().size();
  SceneManager::LoadScene(0);
  Step();
  Step();
  EXPECT_EQ(SA::Init, first);
  EXPECT_EQ(first->gameObject()->components().size(), services);
  EXPECT_EQ(SA::SaveData().level, 6);
  int bootstraps = 0;
  // The comparison adds 0 or 1 per object, so the sum is the number of bootstraps left in the
  // whole world, including the one that persists.
  for (auto& o : world->objects()) bootstraps += o->GetComponent<Initialize>() != nullptr;
  EXPECT_EQ(bootstraps, 1) << "the second bootstrap removed itself";
  EXPECT_TRUE(StepUntil([&] { return scene1Builds == 2; })) << "the loader goes on to the game scene again";
}

TEST_F(BootstrapTest, StartingInAnotherSceneGoesThroughTheBootstrap) {
  WriteSettings(Settings("black", "directly"));
  SceneManager::Register(0, [](World& w) { BuildShellBoot(w); });
  SceneManager::Register(1, [this](World& w) {
    ++scene1Builds;
    // Limited to the first build: the scene is entered a second time through the loader, and that
    // build should be the plain game scene.
    if (scene1Builds == 1) w.CreateObject("SA")->AddComponent<Initialize>();  // a bootstrap in the wrong scene
  });
  SceneManager::LoadNow(1);
  // A bootstrap outside scene 0 does not become SA::Init. It sends the game to scene 0 instead,
  // which takes effect in the next frame.
  EXPECT_EQ(SA::Init, nullptr);
  Step();
  EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
  ASSERT_NE(SA::Init, nullptr);
  EXPECT_TRUE(StepUntil([&] { return scene1Builds == 2; }));
}

TEST_F(BootstrapTest, ReleaseBuildsHideDeveloperObjects) {
  for (const char* type : {"release", "development"}) {
    TearDown();
    SetUp();
    WriteSettings(std::string(R"({"releaseSettings": {"buildType": ")") + type + R"("}})");
    Boot();
    // Created after Boot, because the component needs the loaded build type. The check follows
    // without a step, so the object is hidden as soon as the component is added.
    GameObject* devOnly = world->CreateObject("DevOnly");
    devOnly->AddComponent<DisableOnRelease>();
    EXPECT_EQ(devOnly->activeSelf(), std::string(type) == "development") << type;
  }
}

TEST_F(BootstrapTest, SaveRecordAtStartUp) {
  // Level 7 and one weapon differ from a new record, so the checks can tell a loaded record from a
  // default one.
  SaveData saved;
  saved.level = 7;
  saved.weaponDatas.Add({2, 2});
  struct Case {
    const char* what;
    bool loadSaveData;
    int file;  ///< 0 none, 1 a good file, 2 garbage, 3 another root class
    int level;
  };
  const Case cases[] = {
      {"no file", true, 0, 0},
      {"a good file", true, 1, 7},
      {"a damaged file", true, 2, 0},
      {"a file of another record", true, 3, 0},
      {"save data switched off", false, 1, 0},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    WriteSettings(c.loadSaveData ? "{}" : R"({"loadSettings": {"loadSaveData": false}})");
    Storage::EnsureDirectory(dataDir);
    std::vector<std::uint8_t> bytes = SaveFile::Encode(saved);
    // Half the bytes leave a record that is cut off partway, which must be refused as a whole and
    // not loaded in part.
    if (c.file == 2) bytes.resize(bytes.size() / 2);
    if (c.file == 3) bytes[0x5D] = 'X';  // "StandardAssets.SaveData" -> "StandardAssets.XaveData"
    if (c.file) {
      ASSERT_TRUE(Storage::WriteAtomic(SavePath(), bytes));
    }
    Boot();
    EXPECT_EQ(SA::SaveData().level, c.level) << c.what;
    EXPECT_EQ(SA::SaveData().playerHealth, 100) << c.what;
    // The weapon comes from the same file as the level, so it is there exactly when the level was
    // loaded: level 7 goes with one item, level 0 with none.
    EXPECT_EQ(SA::SaveData().weaponDatas.size(), c.level ? 1 : 0) << c.what;
    // Writing: never with save data off; else the whole record replaces the file.
    SA::SaveData().level = 9;
    SA::Save();
    SaveData back;
    bool readable = SaveFile::Read(SavePath(), back);
    if (!c.loadSaveData) {
      // With save data off the good file must still hold its original 7, although the record in
      // memory says 9.
      EXPECT_TRUE(readable && back.level == 7) << c.what << ": the file is never touched";
    } else {
      EXPECT_TRUE(readable && back.level == 9) << c.what;
    }
  }
}

// A file the reader cannot take is moved aside whole, never overwritten, and
// the error line names where it went.
TEST_F(BootstrapTest, UnreadableSaveIsKeptBesideAndSaidOnce) {
  WriteSettings("{}");
  Storage::EnsureDirectory(dataDir);
  SaveData saved;
  saved.level = 7;
  std::vector<std::uint8_t> bytes = SaveFile::Encode(saved);
  bytes.resize(bytes.size() - 1);  // no end record
  ASSERT_TRUE(Storage::WriteAtomic(SavePath(), bytes));
  std::vector<LogLevel> levels;
  // Each call appends to both lists, so lines[i] and levels[i] describe the same message. That
  // holds as long as `lines` is empty when the sink is installed.
  Log::SetSink([&](LogLevel level, std::string_view line) {
    lines.emplace_back(line);
    levels.push_back(level);
  });
  Boot();
  EXPECT_EQ(SA::SaveData().level, 0);
  std::vector<std::uint8_t> aside;
  ASSERT_TRUE(Storage::ReadAll(SavePath() + ".bad", aside)) << "the damaged file is kept beside the save";
  // The copy is compared byte for byte with what was written, so a partial or re-encoded copy
  // would fail.
  EXPECT_EQ(aside, bytes);
  int said = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("Save file unreadable") == std::string::npos) continue;
    ++said;
    EXPECT_NE(lines[i].find(SavePath() + ".bad"), std::string::npos) << lines[i];
    EXPECT_EQ(levels[i], LogLevel::Error) << "shown on the default log";
  }
  EXPECT_EQ(said, 1);
  // Writes the new record to the normal save path, which the move has left free.
  SA::Save();
  ASSERT_TRUE(Storage::ReadAll(SavePath() + ".bad", aside));
  EXPECT_EQ(aside, bytes) << "the next write leaves the kept file alone";

  // A second and a third unreadable save are kept too, numbered, beside the first.
  for (int n = 2; n <= 3; ++n) {
    // Gives 12 bytes of '2' and then 13 bytes of '3'. The contents differ in length and value, so
    // copies stored under each other's names would be noticed.
    std::vector<std::uint8_t> other(static_cast<std::size_t>(10 + n), static_cast<std::uint8_t>('0' + n));
    ASSERT_TRUE(Storage::WriteAtomic(SavePath(), other));
    // Calls the loading step directly, so the shell need not be built again for each further
    // start.
    SA::Hide::LoadSaveData();  // the next start
    ASSERT_TRUE(Storage::ReadAll(SavePath() + ".bad." + std::to_string(n), aside)) << "copy " << n;
    EXPECT_EQ(aside, other);
    ASSERT_TRUE(Storage::ReadAll(SavePath() + ".bad", aside));
    EXPECT_EQ(aside, bytes) << "the first copy is never overwritten";
  }
}

// A save that decodes is not yet trusted: each value out of its range (or not
// a finite number) takes the new record's value, with one line saying which.
TEST_F(BootstrapTest, SaveValuesOutOfRangeTakeTheirDefaults) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const int big = std::numeric_limits<int>::max();
  struct Case {
    const char* what;
    // A plain function pointer accepts only lambdas without captures, which is why NaN, infinity
    // and the largest int are passed in as arguments.
    void (*spoil)(SaveData&, float, float, int);
    const char* named;  ///< the field the line names; empty: nothing to say
  };
  const Case cases[] = {
      {"all in range", [](SaveData&, float, float, int) {}, ""},
      {"game time NaN", [](SaveData& d, float n, float, int) { d.gameTime = n; }, "gameTime"},
      {"game time far below 0", [](SaveData& d, float, float, int) { d.gameTime = -1e9f; }, "gameTime"},
      {"game time infinite", [](SaveData& d, float, float i, int) { d.gameTime = i; }, "gameTime"},
      {"negative level", [](SaveData& d, float, float, int) { d.level = -1; }, "level"},
      {"level at the top of int", [](SaveData& d, float, float, int b) { d.level = b; }, "level"},
      {"player level at the top of int", [](SaveData& d, float, float, int b) { d.playerLevel = b; }, "playerLevel"},
      {"experience NaN", [](SaveData& d, float n, float, int) { d.playerXP = n; }, "playerXP"},
      {"negative health", [](SaveData& d, float, float, int) { d.playerHealth = -5; }, "playerHealth"},
      {"an item two billion levels up", [](SaveData& d, float, float, int b) { d.weaponDatas.items[0].level = b; },
       "weaponDatas[0].level"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    WriteSettings("{}");
    Storage::EnsureDirectory(dataDir);
    // Each value is in range and differs from the new record's, such as health 90 against 100. A
    // value that was kept can therefore be told from one that was reset.
    SaveData saved;
    saved.level = 3;
    saved.playerLevel = 4;
    saved.playerXP = 2.5f;
    saved.playerHealth = 90;
    saved.gameTime = 120.0f;
    saved.weaponDatas.Add({2, 1});
    c.spoil(saved, nan, inf, big);
    // The spoiled record is encoded normally and decodes without error, so this reaches the range
    // checks and not the path for unreadable files.
    ASSERT_TRUE(Storage::WriteAtomic(SavePath(), SaveFile::Encode(saved)));
    Boot();
    const SaveData& d = SA::SaveData();
    const std::string field = c.named;
    // Checking all the fields in each case shows that one bad value resets itself alone: with
    // level -1, level becomes 0 while playerLevel stays 4.
    EXPECT_EQ(d.level, field == "level" ? 0 : 3) << c.what;
    EXPECT_EQ(d.playerLevel, field == "playerLevel" ? 0 : 4) << c.what;
    EXPECT_FLOAT_EQ(d.playerXP, field == "playerXP" ? 0.0f : 2.5f) << c.what;
    EXPECT_EQ(d.playerHealth, field == "playerHealth" ? 100 : 90) << c.what;
    EXPECT_FLOAT_EQ(d.gameTime, field == "gameTime" ? 0.0f : 120.0f) << c.what;
    // An item with a bad level is dropped from the list altogether; it does not stay with a
    // corrected level.
    EXPECT_EQ(d.weaponDatas.size(), field == "weaponDatas[0].level" ? 0 : 1) << c.what;
    int said = 0;
    for (const std::string& line : lines) {
      if (line.find("out of range") == std::string::npos) continue;
      ++said;
      EXPECT_NE(line.find(field), std::string::npos) << c.what << ": " << line;
    }
    EXPECT_EQ(said, field.empty() ? 0 : 1) << c.what;
  }
}

}  // namespace shell_test
