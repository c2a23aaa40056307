#pragma once
// The five text styles of the interface (t1..t4 for ordinary texts, b1 for
// button labels). Loaded once per process from packaged content and held by
// the shell as SA::TextSettingsData().
//
// Content ("TextSettingsData" -> content/text_settings_data.json):
//   { "fonts": { "<name>": {"font": "DejaVuSans-Bold", "fontScaleSize": 1.0}, ... },
//     "t1": { "fontSettings": "<name>", "outline": true, "outlineEffectDistance": [2, 2],
//             "outlineEffectColor": "#000000", "shadow": true, "shadowEffectDistance": [0, -5],
//             "shadowEffectColor": "#000000" }, "t2": ..., "t3": ..., "t4": ..., "b1": ... }
// Every style key is optional and takes the default below; a style without
// "fontSettings" (or with null) has no font settings, which the texts report.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "shell/font_settings.h"

namespace platform {
class ContentReader;
}

namespace swarmfall {

class TextSettingsData {
 public:
  struct TextSettings {
    const FontSettings* fontSettings = nullptr;
    bool outline = false;
    platform::Vector2 outlineEffectDistance{2, 2};        ///< canvas units at font size 36
    platform::Color outlineEffectColor{0, 0, 0, 1};
    bool shadow = false;
    platform::Vector2 shadowEffectDistance{0, -5};        ///< canvas units at font size 36
    platform::Color shadowEffectColor{0, 0, 0, 1};
  };

  TextSettings t1;
  TextSettings t2;
  TextSettings t3;
  TextSettings t4;
  TextSettings b1;

  TextSettingsData() = default;
  TextSettingsData(const TextSettingsData&) = delete;
  TextSettingsData& operator=(const TextSettingsData&) = delete;

  // The style asset at `resourcePath`, read once per process and kept for its
  // whole life; nullptr when no such content is packaged. Bad content is fatal.
  static TextSettingsData* Load(std::string_view resourcePath);
  // Reads styles from a parsed content file (Load and tests).
  void Read(const platform::ContentReader& root);
  // A font-settings asset owned by this style set (tests and builders).
  FontSettings* AddFont(std::string font, float fontScaleSize);

 private:
  std::vector<std::unique_ptr<FontSettings>> fonts_;  ///< stable addresses for the styles' pointers
};

}  // namespace swarmfall
