#pragma once
// Root of a UI tree. Layout happens in reference units (720 x 1280 by
// default); `scaleFactor` maps them to screen pixels and is kept current by
// the game's canvas scaler.
#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace platform {

class Camera;

class Canvas : public Component {
 public:
  Vector2 referenceResolution{720, 1280};
  float scaleFactor = 1.0f;  ///< screen pixels per canvas unit
  int sortOrder = 0;         ///< higher draws on top
  const Camera* worldCamera = nullptr;  ///< the camera the canvas belongs to (none: screen overlay)

  // The canvas size in its own units for the current screen.
  Vector2 size() const;
};

}  // namespace platform
