#include "world/hit_flash.h"

#include <algorithm>

#include "platform/render/visual.h"
#include "platform/time/time.h"

using namespace platform;

namespace swarmfall {

void HitFlash::Flash() {
  flash_ = 1.0f;
  Apply();
}

void HitFlash::SetGlow(float glow) {
  if (visual) visual->glow = std::clamp(glow, 0.0f, 1.0f);
}

void HitFlash::SetOverlay(float value) {
  overlay_ = std::clamp(value, 0.0f, 1.0f);
  Apply();
}

void HitFlash::Update() {
  if (flash_ <= 0.0f) return;
  flash_ = std::max(0.0f, flash_ - Time::deltaTime() / std::max(duration, 1e-3f));
  Apply();
}

void HitFlash::Apply() {
  if (visual) visual->flash = std::max(flash_, overlay_);
}

}  // namespace swarmfall
