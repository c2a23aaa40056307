#pragma once
// The shell's configuration asset (resource "SettingsData" ->
// content/settings_data.json): build type and privacy texts, how the game
// scene is loaded, fade times, and the words of the panels' level texts.
//
// Content (every key optional; a missing one keeps the value of a new object):
//   { "releaseSettings": {"buildType": "release" | "development", "privacyPolicyTitle": "...",
//                         "privacyPolicyURL": "...", "privacyPolicyDescription": "..."},
//     "loadSettings": {"loadSaveData": true, "loadingType": "directly" | "async",
//                      "loadingStyle": "black" | "loadingScreen", "loadingColor": "#000000"},
//     "otherSettings": {"haptics": true, "fadeTime": 0.375, "timeDistance": 0.5, "imageFadeInTime": 0.25},
//     "uiSettings": {"textStyles": "TextSettingsData" | null, "levelText": "LEVEL",
//                    "includeCurrentLevel": false, "levelCompletedText": "COMPLETED!",
//                    "levelFailedText": "FAILED!"} }
#include <string>
#include <string_view>

#include "platform/math/color.h"

namespace platform {
class ContentReader;
}

namespace swarmfall {

class TextSettingsData;

class SettingsData {
 public:
  enum class BuildType { release = 0, development = 1 };
  enum class LoadingType { directly = 0, async = 1 };
  enum class LoadingStyle { black = 0, loadingScreen = 1 };

  struct ReleaseSettings {
    BuildType buildType = BuildType::development;  ///< release hides developer objects
    std::string privacyPolicyTitle;
    std::string privacyPolicyURL;
    std::string privacyPolicyDescription;
  };
  struct LoadSettings {
    bool loadSaveData = true;  ///< false: every start is fresh and nothing is written
    LoadingType loadingType = LoadingType::directly;
    LoadingStyle loadingStyle = LoadingStyle::black;
    platform::Color loadingColor{0, 0, 0, 1};  ///< the loading backdrop
  };
  struct OtherSettings {
    bool haptics = true;
    float fadeTime = 0.375f;         ///< s of one screen fade, >= 0
    float timeDistance = 0.5f;       ///< s
    float imageFadeInTime = 0.25f;   ///< s of an image fade-in, >= 0
  };
  struct UISettings {
    TextSettingsData* textStyles = nullptr;  ///< none in a new object
    std::string levelText = "LEVEL";
    bool includeCurrentLevel = false;
    std::string levelCompletedText = "COMPLETED!";
    std::string levelFailedText = "FAILED!";
  };

  ReleaseSettings releaseSettings;
  LoadSettings loadSettings;
  OtherSettings otherSettings;
  UISettings uiSettings;

  // The asset at `resourcePath`; a new object when there is none. Bad content is fatal.
  static SettingsData Load(std::string_view resourcePath);
  void Read(const platform::ContentReader& root);
};

}  // namespace swarmfall
