/*
 * Awake remembers the image's colour, OnEnable makes the image transparent and starts the fade,
 * and LateUpdate blends back to the remembered colour. OnDisable rewinds the clock, so each
 * showing starts from zero.
 */
#include "shell/image_fade_in.h"

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_elements.h"
#include "shell/sa.h"
#include "shell/settings_data.h"

using namespace platform;

namespace swarmfall {

float ImageFadeIn::FadeTime() { return SA::Settings().otherSettings.imageFadeInTime; }

Color ImageFadeIn::ColorAt(float elapsed, float fadeTime) const {
  // A fade of no length shows the designed colour at once (and never divides by zero).
  float k = fadeTime > 0.0f ? Mathf::Clamp01(elapsed / fadeTime) : 1.0f;
  // With a fade of 0.4 s, 0.1 s elapsed gives k = 0.25.
  return Color::Lerp(_startColor, _imageColor, k);
}

void ImageFadeIn::Awake() {
  image = gameObject()->GetComponent<Image>();
  // Must be read before OnEnable overwrites it with the start colour, or the fade would end
  // transparent.
  if (image) _imageColor = image->color;
}

void ImageFadeIn::OnEnable() {
  if (image) image->color = _startColor;
  _animate = true;
}

void ImageFadeIn::OnDisable() {
  if (image) image->color = _startColor;
  _time = 0.0f;
}

void ImageFadeIn::LateUpdate() {
  if (!_animate) return;
  float fadeTime = FadeTime();
  _time += Time::unscaledDeltaTime();
  if (image) image->color = ColorAt(_time, fadeTime);
  if (_time > fadeTime) _animate = false;
}

}  // namespace swarmfall
