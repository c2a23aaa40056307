#pragma once
// Fades an image in from transparent each time it is shown, over the
// settings' image fade-in time of real time, so it also completes while the
// game is paused. Hiding it mid-fade makes the next showing start over.
#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace platform {
class Image;
}

namespace swarmfall {

// Add it after the image has its designed colour: that colour is taken when
// the fade-in is created.
class ImageFadeIn : public platform::Component {
 public:
  platform::Image* image = nullptr;
  platform::Color _imageColor;                     ///< the designed colour, taken when created
  platform::Color _startColor{0, 0, 0, 0};
  bool _animate = false;
  float _time = 0.0f;                              ///< s of real time since shown

  // The colour after `elapsed` seconds of a fade lasting `fadeTime` seconds.
  platform::Color ColorAt(float elapsed, float fadeTime) const;
  static float FadeTime();                         ///< the settings' imageFadeInTime

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};

}  // namespace swarmfall
