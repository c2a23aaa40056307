/*
 * Puts the level or daily-run wording into the Text on the same object. OnEnable asks DailyRun
 * whether a daily run is on, then uses ComposeDaily or Compose with the saved level, and writes
 * the result once.
 */
#include "shell/get_current_level.h"

#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/ui_elements.h"
#include "session/save_data.h"
#include "shell/daily_run.h"
#include "shell/sa.h"
#include "shell/settings_data.h"

using namespace platform;

namespace swarmfall {

std::string GetCurrentLevel::Compose(TextType type, int level) {
  const SettingsData::UISettings& ui = SA::Settings().uiSettings;
  switch (type) {
    // The saved level counts from 0: level 2 reads as number 3.
    case TextType::level: return ui.levelText + " " + std::to_string(level + 1);
    // The win has already raised the saved level: the level just won is `level`.
    case TextType::levelCompleted: return ui.levelText + " " + std::to_string(level) + " " + ui.levelCompletedText;
    // A loss leaves the saved level alone, so the number is again level + 1.
    case TextType::levelFailed: return ui.levelText + " " + std::to_string(level + 1) + " " + ui.levelFailedText;
  }
  return {};
}

std::string GetCurrentLevel::ComposeDaily(TextType type) {
  const SettingsData::UISettings& ui = SA::Settings().uiSettings;
  switch (type) {
    case TextType::level: return "DAILY RUN";
    case TextType::levelCompleted: return "DAILY RUN " + ui.levelCompletedText;
    case TextType::levelFailed: return "DAILY RUN " + ui.levelFailedText;
  }
  return {};
}

void GetCurrentLevel::OnEnable() {
  if (written_) return;
  // Set before the Text is looked up, so an object without one is not searched again. Later
  // showings keep the first wording even if the saved level has changed since.
  written_ = true;
  text = gameObject()->GetComponent<Text>();
  if (text)
    text->text = DailyRun::active().empty() ? Compose(textType, SA::SaveData().level) : ComposeDaily(textType);
}

}  // namespace swarmfall
