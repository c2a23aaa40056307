/*
 * Runs the advert countdown as a fixed series of small steps each frame: advance the clock, reveal
 * the text, rewrite it, hide it, then ask for the advert. `once` ends the opening display and
 * `adOnce` ends the countdown, and ResetValues clears both for the next round.
 */
#include "monetisation/ad_text.h"

#include <cmath>

#include "monetisation/ad_script.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_elements.h"

using namespace platform;

namespace swarmfall {

void AdText::Awake() {
  scr = this;
  ResetValues();
  interNeed = 90.0f;
  // A level that plays without interstitials (below the operator's first
  // advert level) neither announces nor asks for one.
  if (!AdScript::InterstitialsAllowed()) {
    // Has to follow ResetValues, which turns the text on.
    Show(false);
    SetEnabled(false);
  }
}

void AdText::OnDestroy() {
  if (scr == this) scr = nullptr;
}

void AdText::ResetValues() {
  Log::Info("reset");
  interTimer = 0.0f;
  showTimer = 0.0f;
  adOnce = false;
  adShow = false;
  once = false;
  Show(true);
  RefreshTimer();  // up at once with the full interval, not the last text it showed
}

void AdText::Show(bool b) {
  show = b;
  if (txt && txt->gameObject()->activeSelf() != b) txt->gameObject()->SetActive(b);
}

void AdText::Update() {
  interTimer += Time::deltaTime();
  CheckIfSmaller(5.0f);
  RefreshTimer();
  CheckShowTime();
  ShowAd();
  TryAdAgain();
}

void AdText::CheckIfSmaller(float s) {
  if (!adOnce && !show && interNeed - interTimer <= s) Show(true);
}

void AdText::RefreshTimer() {
  if (!show || !txt) return;
  // Rounds to the nearest second: 85.4 s into 90 leaves 4.6 and shows 5.
  const int secs = static_cast<int>(std::lround(interNeed - interTimer));
  if (secs == shownSeconds_) return;
  shownSeconds_ = secs;
  txt->text = t + std::to_string(secs) + "s";
}

void AdText::CheckShowTime() {
  // Without `once` the closing countdown would also be hidden after 3 s.
  if (adOnce || once || !show) return;
  showTimer += Time::deltaTime();
  if (showTimer >= showTime) {
    once = true;
    showTimer = 0.0f;
    Show(false);
  }
}

void AdText::ShowAd() {
  if (adOnce || interTimer < interNeed) return;
  adOnce = true;
  AdScript::StartInterstitial("game");
  Show(false);
}

void AdText::TryAdAgain() {
  // Repeats because StartInterstitial may drop a request without a word, for example while the
  // pacing interval is still running.
  if (!adOnce || adShow) return;
  adTryTime += Time::deltaTime();
  if (adTryTime >= 1.0f) {
    adTryTime = 0.0f;
    AdScript::StartInterstitial("game");
  }
}

}  // namespace swarmfall
