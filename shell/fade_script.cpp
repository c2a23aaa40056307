/*
 * Runs one fade at a time on the scene's registered fader. StartFade sets the two end colours and
 * stores the action, LateUpdate blends between them, and the end of the fade releases touches and
 * runs the action.
 */
#include "shell/fade_script.h"

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_elements.h"
#include "shell/sa.h"
#include "shell/settings_data.h"

using namespace platform;

namespace swarmfall {

void FadeScript::Awake() {
  fadeScript = this;
  image = gameObject()->GetComponent<Image>();
  StartFade(false, nullptr);  // every scene opens from black
}

void FadeScript::OnDestroy() {
  // Cleared only if still ours, so a newer fader that has already registered stays reachable.
  if (fadeScript == this) fadeScript = nullptr;
}

void FadeScript::StartFade(bool fadeToBlack, std::function<void()> a) {
  if (!fadeScript) {
    if (a) a();
    return;
  }
  fadeScript->Init(fadeToBlack);
  // Assigned even when empty, so an action left from an interrupted fade cannot run at the end of
  // this one.
  fadeScript->action = std::move(a);
}

void FadeScript::Init(bool fadeToBlack) {
  colorFrom = Color::black().WithAlpha(fadeToBlack ? 0.0f : 1.0f);
  colorTo = Color::black().WithAlpha(fadeToBlack ? 1.0f : 0.0f);
  time = 0.0f;
  animate = true;
  if (image) {
    image->color = colorFrom;
    image->raycastTarget = true;
  }
}

void FadeScript::LateUpdate() {
  if (!animate) return;
  const float fadeTime = SA::Settings().otherSettings.fadeTime;
  time += Time::unscaledDeltaTime();
  // A fade time of 0 gives k = 1, so the end colour is set and the fade finishes in its first
  // frame.
  float k = fadeTime > 0.0f ? Mathf::Clamp01(time / fadeTime) : 1.0f;
  if (image) image->color = Color::Lerp(colorFrom, colorTo, k);
  if (time < fadeTime) return;
  time = 0.0f;
  animate = false;
  if (image) image->raycastTarget = false;
  // The action may start the next fade; it must not be run twice.
  auto done = std::move(action);
  action = nullptr;
  if (done) done();
}

}  // namespace swarmfall
