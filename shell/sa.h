#pragma once
// The shell's static facade: global state (settings, save record, whether a
// level is in play) and the game-flow operations every other system uses.
// SA::Hide is the shell's own plumbing: bootstrap, loading the settings and
// the save record, the save path and the shell's log wrappers.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "session/vibration.h"
#include "shell/shell_state.h"

namespace platform {
class GameObject;
}

namespace swarmfall {

class SaveData;
class SettingsData;
class TextSettingsData;
class Initialize;

class SA : public platform::Component {
 public:
  using HapticTypes = Vibration::HapticTypes;

  static inline SA*& instance = ShellState::current().sa;   ///< on the persistent bootstrap object
  static inline Initialize*& Init = ShellState::current().init;   ///< the persistent bootstrap component
  static SettingsData& Settings();                ///< a new SettingsData until the bootstrap loads it
  static swarmfall::SaveData& SaveData();         ///< the record in memory, from start-up to exit
  static inline int& saveErrors = ShellState::current().saveErrors;   ///< writes of the save file that failed in this process
  static bool IsGame() { return isGame_; }
  static void SetIsGame(bool v) { isGame_ = v; }
  static swarmfall::TextSettingsData* TextSettingsData();

  static void StartGame(bool openPanel);
  static void EndGame(bool win, float delay, bool forceEnd, bool openPanel);
  // The level being won counts from now: the record's level is raised at
  // once, so the write that clears the run carries the raised level too, and
  // the win's EndGame does not raise it again.
  static void RaiseLevelForWin();
  static void ReloadScene(int sceneIndex);
  static void LoadScene(int sceneIndex);
  static bool Save();  ///< false when the write failed (or saving is off)
  static void PlayHaptic(HapticTypes haptic);
  static std::string GetHierachyPath(const platform::Transform* current);
  // Waits `time` seconds of real time, then runs `action` (if set).
  static platform::Routine Timer(float time, std::function<void()> action);
  static platform::Color HSVToRGB(float h, float s, float v, float alpha);
  static platform::Color HSVToRGB360(float h, float s, float v, float alpha);
  static int GetLevel();

  void Awake() override;
  void OnDestroy() override;

  class Hide {
   public:
    static inline int& debugIndex = ShellState::current().debugIndex;  ///< running number of event-log lines
    // Persistent-data directory + "/save.data"; fixed the first time it is asked for.
    static const std::string& savePath();

    static void Initialize();  ///< the shell's one-time set-up (bootstrap)
    static constexpr std::uint64_t kSaveRoomBytes = 16u << 10;  ///< disk room other writes leave for the save
    static void Load();        ///< settings, then the save record
    static void LoadSettings();
    static void LoadSettingsData();
    static void LoadTextSettings();
    static void LoadSaveData();
    // Where an unreadable file at `path` is moved aside: path.bad, then
    // path.bad.2, .3, ... so an earlier one is never overwritten.
    static std::string FreeAsideName(const std::string& path);
    static void SetFrameRate();
    // The privacy-policy gate: when the policy is not yet accepted it holds the
    // loading scene ("Privacy Policy") behind a dialog until "OK" is chosen.
    // "Privacy Policy" opens the address and asks again, so does dismissing the
    // dialog; it gives up (unaccepted, asked again next start) when no dialog
    // can be shown or after kMaxPrivacyAsks asks. One gate runs at a time.
    static void PrivacyPolicy();
    static constexpr int kMaxPrivacyAsks = 10;
    static inline bool& privacyPolicyAsking = ShellState::current().privacyPolicyAsking;  ///< a gate is running

    // Developer log lines: silent in release builds.
    static void Log(std::string_view message, const platform::GameObject* context = nullptr);
    static void LogError(std::string_view message, const platform::GameObject* context = nullptr);
    static void LogWarning(std::string_view message, const platform::GameObject* context = nullptr);
    // Numbered lines "SA(n): message", always written.
    static void EventLog(std::string_view message, const platform::GameObject* context = nullptr);
    static void EventLogError(std::string_view message, const platform::GameObject* context = nullptr);
    static void EventLogWarning(std::string_view message, const platform::GameObject* context = nullptr);
  };

 private:
  static platform::Routine OpenEndPanelLater(bool win, float delay);
  static void OpenEndPanel(bool win);
  static inline bool& isGame_ = GameContext::current().isGame;
  static inline bool& winWritten_ = GameContext::current().winWritten;
};

}  // namespace swarmfall
