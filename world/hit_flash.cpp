#include "world/hit_flash.h"

#include <algorithm>

#include "platform/math/quaternion.h"
#include "platform/render/visual.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

using namespace platform;

namespace swarmfall {

void HitFlash::Flash() {
  flash_ = 1.0f;
  Wake();
  Apply();
}

void HitFlash::Kick(Vector3 away) {
  Flash();
  if (!visual) return;
  away.y = 0.0f;
  const float m = away.magnitude();
  if (!rest_) {
    restOffset_ = visual->offset;
    restSize_ = visual->size;
    rest_ = true;
  }
  kickDir_ = m > 1e-5f ? away / m : Vector3{};
  kick_ = 1.0f;
  Wake();
  Pose();
}

void HitFlash::SetGlow(float glow) {
  if (visual) visual->glow = std::clamp(glow, 0.0f, 1.0f);
}

void HitFlash::SetOverlay(float value) {
  overlay_ = std::clamp(value, 0.0f, 1.0f);
  Apply();
}

void HitFlash::Update() {
  const float dt = Time::deltaTime();
  if (flash_ > 0.0f) {
    flash_ = std::max(0.0f, flash_ - dt / std::max(duration, 1e-3f));
    Apply();
  }
  if (kick_ > 0.0f) {
    kick_ = std::max(0.0f, kick_ - dt / std::max(recoilTime, 1e-3f));
    Pose();
  }
  // Most of a horde is not being hit at any moment: with nothing fading,
  // the frame passes this component by until the next hit.
  if (flash_ <= 0.0f && kick_ <= 0.0f) Sleep();
}

// A pooled body comes back at rest, whatever its last hit left.
void HitFlash::OnDisable() {
  kick_ = 0.0f;
  flash_ = 0.0f;
  Pose();
  Apply();
}

void HitFlash::Apply() {
  if (visual) visual->flash = std::max(flash_, overlay_);
}

// Out fast, back slow: the throw peaks at once and eases home. The squash
// keeps the volume roughly: wider and lower, feet on the ground.
void HitFlash::Pose() {
  if (!visual || !rest_) return;
  const float k = kick_ * kick_;
  const Quaternion toLocal = Quaternion::Inverse(transform()->rotation());
  const Vector3 throwLocal = toLocal * (kickDir_ * (recoil * k));
  const float wide = 1.0f + 0.22f * k, low = 1.0f - 0.18f * k;
  visual->size = Vector3{restSize_.x * wide, restSize_.y * low, restSize_.z * wide};
  visual->offset = Vector3{restOffset_.x + throwLocal.x, restOffset_.y * low, restOffset_.z + throwLocal.z};
}

}  // namespace swarmfall
