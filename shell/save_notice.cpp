/*
 * Compares the shell's count of failed saves with the last count seen on each update, and runs a
 * timer that hides the card again.
 */
#include "shell/save_notice.h"

#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "shell/sa.h"

using namespace platform;

namespace swarmfall {

void SaveNotice::Awake() {
  instance = this;
  // Failures counted before this point do not raise the notice.
  seenErrors_ = SA::saveErrors;
}

void SaveNotice::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SaveNotice::Update() {
  if (SA::saveErrors != seenErrors_) {
    seenErrors_ = SA::saveErrors;
    shownFor_ = 0.0f;  // a new failure shows it again for the full time
    if (card) card->SetActive(true);
    return;
  }
  if (shownFor_ < 0.0f) return;
  shownFor_ += Time::unscaledDeltaTime();
  if (shownFor_ < kShowSeconds) return;
  shownFor_ = -1.0f;
  if (card) card->SetActive(false);
}

}  // namespace swarmfall
