/*
 * Keeps paused_ in step with the pause it asks of GameManager: Open sets it and Resume clears it,
 * and the keys go through these two.
 */
#include "session/pause_menu.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "session/game_manager.h"

using namespace platform;

namespace swarmfall {

void PauseMenu::Open() {
  GameManager* gm = GameManager::instance;
  // Nothing running, held by an offer, or the level already decided (the win panel is on its way).
  if (paused_ || !gm || !gm->UpdateCheck(false) || gm->levelEnded) return;
  paused_ = true;
  gm->Pause(true);
  if (panel) panel->SetActive(true);
}

void PauseMenu::Resume() {
  // Without this check a stray call would lift a pause that an offer holds.
  if (!paused_) return;
  paused_ = false;
  if (panel) panel->SetActive(false);
  if (GameManager* gm = GameManager::instance) gm->Pause(false);
}

void PauseMenu::QuitToMenu() {
  if (!paused_) return;
  // The pause is not lifted here, so the run stays held between the save and the scene change.
  if (GameManager* gm = GameManager::instance) gm->OnApplicationPause(true);
  if (toMenu) toMenu();
}

void PauseMenu::Update() {
  GameManager* gm = GameManager::instance;
  bool canPause = !paused_ && gm && gm->UpdateCheck(false);
  if (button && button->activeSelf() != canPause) button->SetActive(canPause);
  if (!Input::GetKeyDown(Key::Escape) && !Input::GetKeyDown(Key::Back)) return;
  if (paused_) Resume();
  else Open();
}

void PauseMenu::OnApplicationPause(bool background) {
  // Coming back to the foreground does not resume; the card waits for the player.
  if (background) Open();
}

}  // namespace swarmfall
