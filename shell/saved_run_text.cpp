/*
 * Writes the saved-run note when its object is enabled and hides it once a level is in play.
 */
#include "shell/saved_run_text.h"

#include <cstdio>

#include "platform/scene/game_object.h"
#include "platform/ui/ui_elements.h"
#include "session/save_data.h"
#include "shell/sa.h"

using namespace platform;

namespace swarmfall {

void SavedRunText::OnEnable() {
  const SaveData& d = SA::SaveData();
  bool run = d.gameTime > 0.0f;
  if (pill) pill->SetActive(run);
  if (!run || !text) return;
  int seconds = static_cast<int>(d.gameTime);
  char buf[64];
  // The stored level is shown plus one; a gameTime of 192.7 is cut to 192 seconds and prints as
  // 3:12.
  std::snprintf(buf, sizeof buf, "RUN IN PROGRESS  \xC2\xB7  LV %d  \xC2\xB7  %d:%02d", d.playerLevel + 1, seconds / 60,
                seconds % 60);
  text->text = buf;
}

void SavedRunText::Update() {
  if (pill && pill->activeSelf() && SA::IsGame()) pill->SetActive(false);
}

}  // namespace swarmfall
