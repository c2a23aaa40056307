#pragma once
// Gives an interface text one of the five shared text styles: its font, its
// size (the designed size times the font's scale) and, except for button
// labels, its shadow and outline scaled with the size.
#include <cstdint>

#include "platform/scene/component.h"

namespace platform {
class Text;
}

namespace swarmfall {

class TextSettingsData;

enum class TextType { none = 0, t1 = 1, t2 = 2, t3 = 3, t4 = 4, b1 = 5 };
const char* TextTypeName(TextType t);

// Builders: attach with Attach() (or set the fields on a hidden object before
// showing it); a script added to a shown object styles itself at once, before
// its fields are set.
class TextScript : public platform::Component {
 public:
  std::int32_t realFontSize = 18;      ///< the designed size, canvas units
  TextType textType = TextType::none;
  platform::Text* text = nullptr;      ///< the text on this object (found when first styled)

  // Applies the style from SA::TextSettingsData(); also when shown.
  void Init();
  // The same with an explicit style set (nullptr: none loaded).
  void Apply(const TextSettingsData* settings);
  // Adds a script to the text's object with the text's current size as the
  // designed size, and styles it.
  static TextScript* Attach(platform::Text& text, TextType type);
  // Designer reset: the text's current size becomes the designed size.
  void Reset();

  // Shadow and outline distances are designed for a 36-unit font.
  static constexpr float effectReferenceSize = 36.0f;

  void OnEnable() override { Init(); }
};

}  // namespace swarmfall
