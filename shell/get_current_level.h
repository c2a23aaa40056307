#pragma once
// Writes a panel text with the level number: "LEVEL 3", "LEVEL 3 COMPLETED!"
// (after the win raised the saved level) or "LEVEL 3 FAILED!"; a daily run is
// named by itself ("DAILY RUN", "DAILY RUN COMPLETED!"), not by the layout it
// plays. Written once, when its panel is first shown.
#include <string>

#include "platform/scene/component.h"

namespace platform {
class Text;
}

namespace swarmfall {

class GetCurrentLevel : public platform::Component {
 public:
  enum class TextType { level = 0, levelCompleted = 1, levelFailed = 2 };
  TextType textType = TextType::level;

  // The text for save level `level` (0-based) with the settings' words.
  static std::string Compose(TextType type, int level);
  // The text while a daily run is on.
  static std::string ComposeDaily(TextType type);

  // Written when the panel is first shown, so the frame that shows it already has it.
  void OnEnable() override;

 private:
  platform::Text* text = nullptr;
  bool written_ = false;
};

}  // namespace swarmfall
