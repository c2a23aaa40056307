/*
 * Reads the shell's configuration from a content resource into a SettingsData whose members
 * already hold the defaults. Load starts from a new object and hands Read the content if it
 * exists. Read goes group by group and passes the member's present value as the fallback, so an
 * absent group or key changes nothing. Wrong enumeration names, negative times and unknown style
 * assets end in ContentReader::Fail.
 */
#include "shell/settings_data.h"

#include "platform/resources/resources.h"
#include "shell/text_settings_data.h"

using namespace platform;

namespace swarmfall {

namespace {

// An enumeration written by its value name; anything else is a packaging fault.
template <class E, std::size_t N>
E EnumOf(const ContentReader& r, std::string_view key, E fallback, const std::string_view (&names)[N]) {
  if (!r.Has(key)) return fallback;
  std::string s = r.String(key);
  // The position in `names` becomes the enumeration value, so "async" at index 1 is
  // LoadingType::async; a table must list its names in the order of the enumerators, without gaps.
  for (std::size_t k = 0; k < N; ++k)
    if (s == names[k]) return static_cast<E>(k);
  std::string expected = "one of";
  // For kBuildTypes this gives: one of "release", "development".
  for (std::size_t k = 0; k < N; ++k) expected += std::string(k ? ", \"" : " \"") + std::string(names[k]) + "\"";
  // No value is returned after this call, so it counts on Fail not coming back.
  r.Fail(key, expected);
}

float Seconds(const ContentReader& r, std::string_view key, float fallback) {
  float v = r.Float(key, fallback);
  if (v < 0.0f) r.Fail(key, "seconds >= 0");
  return v;
}

constexpr std::string_view kBuildTypes[] = {"release", "development"};
constexpr std::string_view kLoadingTypes[] = {"directly", "async"};
constexpr std::string_view kLoadingStyles[] = {"black", "loadingScreen"};

}  // namespace

SettingsData SettingsData::Load(std::string_view resourcePath) {
  SettingsData s;
  if (Resources::Exists(resourcePath)) s.Read(Resources::Load(resourcePath));
  return s;
}

void SettingsData::Read(const ContentReader& root) {
  if (root.Has("releaseSettings")) {
    ContentReader r = root.Object("releaseSettings");
    ReleaseSettings& o = releaseSettings;
    o.buildType = EnumOf(r, "buildType", o.buildType, kBuildTypes);
    o.privacyPolicyTitle = r.String("privacyPolicyTitle", o.privacyPolicyTitle);
    o.privacyPolicyURL = r.String("privacyPolicyURL", o.privacyPolicyURL);
    o.privacyPolicyDescription = r.String("privacyPolicyDescription", o.privacyPolicyDescription);
  }
  if (root.Has("loadSettings")) {
    ContentReader r = root.Object("loadSettings");
    LoadSettings& o = loadSettings;
    o.loadSaveData = r.Bool("loadSaveData", o.loadSaveData);
    o.loadingType = EnumOf(r, "loadingType", o.loadingType, kLoadingTypes);
    o.loadingStyle = EnumOf(r, "loadingStyle", o.loadingStyle, kLoadingStyles);
    // No fallback is passed here, so the key is checked first.
    if (r.Has("loadingColor")) o.loadingColor = r.Colour("loadingColor");
  }
  if (root.Has("otherSettings")) {
    ContentReader r = root.Object("otherSettings");
    OtherSettings& o = otherSettings;
    o.haptics = r.Bool("haptics", o.haptics);
    o.fadeTime = Seconds(r, "fadeTime", o.fadeTime);
    o.timeDistance = Seconds(r, "timeDistance", o.timeDistance);
    o.imageFadeInTime = Seconds(r, "imageFadeInTime", o.imageFadeInTime);
  }
  if (root.Has("uiSettings")) {
    ContentReader r = root.Object("uiSettings");
    UISettings& o = uiSettings;
    // A null is accepted and leaves the pointer as it is; a path must lead to an asset, or the
    // read fails.
    if (r.Has("textStyles") && !r.json().at("textStyles").is_null()) {
      std::string path = r.String("textStyles");
      o.textStyles = TextSettingsData::Load(path);
      if (!o.textStyles) r.Fail("textStyles", "the resource path of a packaged text-style asset");
    }
    o.levelText = r.String("levelText", o.levelText);
    o.includeCurrentLevel = r.Bool("includeCurrentLevel", o.includeCurrentLevel);
    o.levelCompletedText = r.String("levelCompletedText", o.levelCompletedText);
    o.levelFailedText = r.String("levelFailedText", o.levelFailedText);
  }
}

}  // namespace swarmfall
