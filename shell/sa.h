#pragma once
// The shell's static facade: global state (settings, save record, whether a
// level is in play) and the game-flow operations every other system uses.
#include <functional>
#include <string>

#include "platform/math/color.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace swarmfall {

class SaveData;
class SettingsData;
class TextSettingsData;
class Initialize;

class SA : public platform::Component {
 public:
  enum class HapticTypes { Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6, None = 7 };

  static inline SA* instance = nullptr;           ///< on the persistent bootstrap object
  static inline Initialize* Init = nullptr;       ///< the persistent bootstrap component
  static SettingsData& Settings();
  static swarmfall::SaveData& SaveData();
  static bool IsGame() { return isGame_; }
  static void SetIsGame(bool v) { isGame_ = v; }
  static swarmfall::TextSettingsData* TextSettingsData();

  static void StartGame(bool openPanel);
  static void EndGame(bool win, float delay, bool forceEnd, bool openPanel);
  static void ReloadScene(int sceneIndex);
  static void LoadScene(int sceneIndex);
  static void Save();
  static void PlayHaptic(HapticTypes haptic);
  static std::string GetHierachyPath(const platform::Transform* current);
  // Waits `time` seconds of real time, then runs `action` (if set).
  static platform::Routine Timer(float time, std::function<void()> action);
  static platform::Color HSVToRGB(float h, float s, float v, float alpha);
  static platform::Color HSVToRGB360(float h, float s, float v, float alpha);
  static int GetLevel();

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline bool isGame_ = false;
};

}  // namespace swarmfall
