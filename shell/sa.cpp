#include "shell/sa.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "monetisation/ad_script.h"
#include "monetisation/event_script.h"
#include "platform/analytics/analytics.h"
#include "platform/device/device.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage.h"
#include "encounters/spawn_manager.h"
#include "session/game_manager.h"
#include "session/level_spawn_manager.h"
#include "session/player.h"
#include "session/save_data.h"
#include "session/save_file.h"
#include "shell/daily_run.h"
#include "shell/development.h"
#include "shell/fade_script.h"
#include "shell/initialize.h"
#include "shell/load_script.h"
#include "shell/other_settings.h"
#include "shell/panel_manager.h"
#include "shell/player_settings.h"
#include "shell/records.h"
#include "shell/sdk_script.h"
#include "shell/settings_data.h"
#include "session/vibration.h"
#include "weapons/manager.h"
#include "weapons/weapon_manager.h"

using namespace platform;

namespace swarmfall {

SettingsData& SA::Settings() { return ShellState::current().settings; }
SaveData& SA::SaveData() { return GameContext::current().saveData; }
TextSettingsData* SA::TextSettingsData() { return Settings().uiSettings.textStyles; }

void SA::Awake() { instance = this; }

void SA::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// ---- game flow ---------------------------------------------------------------

namespace {

int EvolvedWeapons() {
  int n = 0;
  if (const WeaponManager* roster = WeaponManager::scr)
    for (const Manager* m : roster->managers) n += m && m->evolved ? 1 : 0;
  return n;
}

// What the records need to know of a run from its start: a continued run
// brings its clock and its evolved weapons with it.
void NoteRunStart() {
  ShellState& state = ShellState::current();
  state.runResumed = GameManager::instance && GameManager::instance->gameTime > 0.0f;
  state.runEvolvedAtStart = EvolvedWeapons();
  state.dailyStarted = !state.dailyDate.empty();
  Records::LastFell() = {};
}

// The finished run into the records, and the file written whole: the level
// is over, so no frame of play pays for it.
void RecordRun(bool win) {
  const GameManager* gm = GameManager::instance;
  if (!gm) return;
  const ShellState& state = ShellState::current();
  Records::Run run;
  run.level = LevelSpawnManager::scr ? LevelSpawnManager::scr->levelNumber : SA::GetLevel() + 1;
  run.win = win;
  run.gameTime = gm->gameTime;
  run.playTime = gm->playTime;
  run.resumed = state.runResumed;
  run.kills = gm->killCount;
  run.playerLevel = Player::scr ? Player::scr->level + 1 : 1;
  run.bosses = SpawnManager::scr ? SpawnManager::scr->bossesKilled() : 0;
  run.evolutions = std::max(0, EvolvedWeapons() - state.runEvolvedAtStart);
  run.daily = state.dailyDate;
  Records::LastFell() = Records::Current().Submit(run);
  Records::Save();
}

}  // namespace

void SA::StartGame(bool openPanel) {
  if (isGame_) return;
  isGame_ = true;
  winWritten_ = false;
  if (GameManager::instance) GameManager::instance->StartGame();
  NoteRunStart();
  if (GameManager::instance) GameManager::instance->EventLevelStart();
  if (openPanel && PanelManager::manager) {
    PanelManager::manager->Activate(PanelType::menu, false);
    PanelManager::manager->Activate(PanelType::game, true);
  }
}

void SA::EndGame(bool win, float delay, bool forceEnd, bool openPanel) {
  if (!isGame_ && !forceEnd) return;
  isGame_ = false;
  if (win) {
    RaiseLevelForWin();
    winWritten_ = false;
    Save();
  }
  RecordRun(win);
  if (openPanel) {
    // The delayed panel waits in real time, so a frozen game (time scale 0) still gets it.
    if (delay <= 0.0f || !instance) OpenEndPanel(win);
    else instance->StartRoutine(OpenEndPanelLater(win, delay));
  }
  // Sent now, before a delayed panel opens.
  if (GameManager::instance) GameManager::instance->EventLevelEnd(win);
}

void SA::RaiseLevelForWin() { GameContext::RaiseLevelForWin(); }

Routine SA::OpenEndPanelLater(bool win, float delay) {
  co_await RealSeconds{delay};
  OpenEndPanel(win);
}

void SA::OpenEndPanel(bool win) {
  if (!PanelManager::manager) return;
  if (win) PanelManager::manager->WinPanel();
  else PanelManager::manager->LosePanel();
}

void SA::ReloadScene(int sceneIndex) {
  FadeScript::StartFade(true, [sceneIndex] {
    EventScript::NextScene();  // the interstitial on the way, placed by the last level's result
    // A daily run that was played is over: the menu is the player's own game again.
    DailyRun::BeforeSceneLoad();
    LoadScene(sceneIndex);
  });
}

void SA::LoadScene(int sceneIndex) { SceneManager::LoadScene(sceneIndex); }

// A failed write leaves the game running on the record in memory; the count
// lets the window show a notice and the headless report give the number.
bool SA::Save() {
  if (!ShellState::current().settings.loadSettings.loadSaveData) return false;
  std::string error;
  // A daily run never touches the player's progress: its saves write the player's own record.
  const swarmfall::SaveData* held = DailyRun::heldSave();
  if (SaveFile::Write(Hide::savePath(), held ? *held : GameContext::current().saveData, &error)) return true;
  ++saveErrors;
  Log::Error("SA: Progress could not be saved (" + error + ")");
  return false;
}

void SA::PlayHaptic(HapticTypes haptic) { Vibration::Haptic(haptic); }

int SA::GetLevel() { return GameContext::GetLevel(); }

// ---- utilities -----------------------------------------------------------------

std::string SA::GetHierachyPath(const Transform* current) {
  std::vector<const Transform*> chain;
  for (const Transform* t = current; t; t = t->parent()) chain.push_back(t);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->gameObject()->name;
  }
  return path;
}

Routine SA::Timer(float time, std::function<void()> action) {
  co_await RealSeconds{time};
  if (action) action();
}

Color SA::HSVToRGB(float h, float s, float v, float alpha) {
  h = h - std::floor(h);
  s = Mathf::Clamp01(s);
  v = Mathf::Clamp01(v);
  float sector = h * 6.0f;
  int i = static_cast<int>(std::floor(sector)) % 6;
  float f = sector - std::floor(sector);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
  }
}

Color SA::HSVToRGB360(float h, float s, float v, float alpha) {
  return HSVToRGB(h / 360.0f, s / 100.0f, v / 100.0f, alpha / 100.0f);
}

// ---- SA::Hide ------------------------------------------------------------------

const std::string& SA::Hide::savePath() {
  if (ShellState::current().savePath.empty()) ShellState::current().savePath = Storage::persistentDataPath() + "/save.data";
  return ShellState::current().savePath;
}

void SA::Hide::Initialize() {
  // Once per process: nothing is in play yet and the data directory is final now.
  isGame_ = false;
  ShellState::current().savePath.clear();
  // The analytics logs stop short of a full disk: the save and the player's
  // settings, each with its temporary, always have room.
  Storage::SetReservedBytes(kSaveRoomBytes);
  Load();
  SetFrameRate();
  // The shell's services live on the bootstrap object for the whole process.
  GameObject* host = SA::Init->gameObject();
  host->AddComponent<LoadScript>();
  host->AddComponent<EventScript>();
  host->AddComponent<AdScript>();
  host->AddComponent<Development>();
  host->AddComponent<OtherSettings>();
  host->AddComponent<SDKScript>();
  host->AddComponent<SA>();
  instance->StartRoutine(Timer(0.25f, [] { LoadScript::AddLoadOperation(false, "Init"); }));
}

void SA::Hide::Load() {
  LoadSettings();
  LoadSaveData();
  PlayerSettings::Load();  // the player's own choices, from their file beside the save
  Records::Load();
}

void SA::Hide::LoadSettings() {
  LoadSettingsData();
  LoadTextSettings();
}

void SA::Hide::LoadSettingsData() {
  ShellState::current().settings = SettingsData::Load("SettingsData");
  Vibration::vibrationEnabled = ShellState::current().settings.otherSettings.haptics;
}

void SA::Hide::LoadTextSettings() {
  // The styles are the settings' textStyles; SA::TextSettingsData() reads them from there.
}

// save.data.bad, then save.data.bad.2, .3, ...: an earlier unreadable save
// is never overwritten by a later one. Past kMaxAside copies the last is reused.
std::string SA::Hide::FreeAsideName(const std::string& path) {
  constexpr int kMaxAside = 100;
  std::string name = path + ".bad";
  for (int n = 2; n <= kMaxAside && (Storage::Exists(name) || Storage::IsDirectory(name)); ++n)
    name = path + ".bad." + std::to_string(n);
  return name;
}

void SA::Hide::LoadSaveData() {
  if (!ShellState::current().settings.loadSettings.loadSaveData) {
    GameContext::current().saveData = swarmfall::SaveData{};
    return;
  }
  const std::string& path = savePath();
  if (!Storage::Exists(path)) {
    GameContext::current().saveData = swarmfall::SaveData{};
    return;
  }
  // An unreadable file counts as missing. It is moved aside, not overwritten
  // by the next write, so the progress in it can still be rescued by hand.
  swarmfall::SaveData read;
  std::string error;
  if (SaveFile::Read(path, read, &error)) {
    const std::string fixed = read.Sanitize();
    if (!fixed.empty()) Log::Error("SA: Save file values out of range, using defaults for " + fixed);
    GameContext::current().saveData = std::move(read);
    return;
  }
  GameContext::current().saveData = swarmfall::SaveData{};
  const std::string aside = FreeAsideName(path);
  const bool kept = Storage::Rename(path, aside);
  Log::Error("SA: Save file unreadable (" + error + "), starting fresh; " +
             (kept ? "the file is kept as " + aside : "it could not be moved aside"));
}

namespace {

constexpr int kNoAnswerYet = -100;

// Asks until "OK", one dialog at a time and never from inside the last
// answer: "Privacy Policy" opens the address and asks again, a dismissed
// dialog (Escape, the close box) asks again. The ways out besides "OK": no
// dialog can be shown on this device, or kMaxPrivacyAsks asks went
// unanswered; either way the loading goes on and the next start asks again.
Routine PrivacyPolicyLoop() {
  for (int ask = 1;; ++ask) {
    auto answer = std::make_shared<int>(kNoAnswerYet);
    const SettingsData::ReleaseSettings& r = ShellState::current().settings.releaseSettings;
    Device::ShowAlert(r.privacyPolicyTitle, r.privacyPolicyDescription, {"OK", "Privacy Policy"},
                      [answer](int choice) { *answer = choice; });
    while (*answer == kNoAnswerYet) co_await NextFrame{};
    if (*answer == 0) {
      GameContext::current().saveData.privacyPolicyAccepted = true;
      SA::Save();
      break;
    }
    if (*answer == Device::kAlertUnavailable) {
      Log::Warning("SA: Privacy policy dialog cannot be shown; asking again at the next start");
      break;
    }
    if (*answer == 1) Device::OpenURL(ShellState::current().settings.releaseSettings.privacyPolicyURL);
    if (ask >= SA::Hide::kMaxPrivacyAsks) {
      Log::Warning("SA: Privacy policy not accepted after " + std::to_string(ask) + " asks; asking again at the next start");
      break;
    }
    co_await NextFrame{};  // the window gets a frame between two dialogs
  }
  LoadScript::AddLoadOperation(false, "Privacy Policy");
}

}  // namespace

void SA::Hide::PrivacyPolicy() {
  if (GameContext::current().saveData.privacyPolicyAccepted || privacyPolicyAsking) return;
  if (!instance) {
    Log::Warning("SA: Privacy policy gate needs the shell's bootstrap");
    return;
  }
  privacyPolicyAsking = true;
  LoadScript::AddLoadOperation(true, "Privacy Policy");
  instance->StartRoutine([]() -> Routine {
    co_await PrivacyPolicyLoop();
    privacyPolicyAsking = false;
  }());
}

void SA::Hide::SetFrameRate() {
  Device::SetVSync(0);
  Device::SetTargetFrameRate(PlayerSettings::Current().FrameRate());  // 60, or 30 to save the battery
}

namespace {
bool Silent() { return SA::Settings().releaseSettings.buildType == SettingsData::BuildType::release; }

void Numbered(LogLevel level, std::string_view message) {
  Log::Write(level, "SA(" + std::to_string(SA::Hide::debugIndex) + "): " + std::string(message));
  ++SA::Hide::debugIndex;
}
}  // namespace

void SA::Hide::Log(std::string_view message, const GameObject*) {
  if (!Silent()) platform::Log::Info(message);
}
void SA::Hide::LogError(std::string_view message, const GameObject*) {
  if (!Silent()) platform::Log::Error(message);
}
void SA::Hide::LogWarning(std::string_view message, const GameObject*) {
  if (!Silent()) platform::Log::Warning(message);
}
void SA::Hide::EventLog(std::string_view message, const GameObject*) { Numbered(LogLevel::Info, message); }
void SA::Hide::EventLogError(std::string_view message, const GameObject*) { Numbered(LogLevel::Error, message); }
void SA::Hide::EventLogWarning(std::string_view message, const GameObject*) { Numbered(LogLevel::Warning, message); }

}  // namespace swarmfall
