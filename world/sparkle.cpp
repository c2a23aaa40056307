/*
 * Builds and animates a star of two thin crossed bars with a trailing sphere below it. Build
 * assembles the objects once; Play sets the target, restarts the clock and activates them,
 * LateUpdate advances t_ and poses the star, and Stop deactivates it, ready for another Play.
 */
#include "world/sparkle.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/render/visual.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

using namespace platform;

namespace swarmfall {

namespace {

constexpr float kSpinDegrees = 420.0f;  ///< per second
constexpr float kTwinkleHz = 7.0f;
constexpr float kThin = 0.09f;          ///< world units: the bars' width

Visual* Bar(World& world, Transform* parent, const char* name) {
  GameObject* go = world.CreateObject(name, parent);
  Visual* v = go->AddComponent<Visual>();
  v->shape = Shape::Diamond;
  v->unlit = true;
  v->castShadow = false;
  v->color = Color::white();
  return v;
}

}  // namespace

void Sparkle::Play(const Transform* over, Color tint) {
  follow = over;
  t_ = 0.0f;
  if (streak) streak->color = Color::Lerp(tint, Color::white(), 0.35f);
  gameObject()->SetActive(true);
  // Posed at once, so the star starts over its new target at t_ = 0 without waiting for
  // LateUpdate.
  Pose();
}

void Sparkle::Stop() {
  follow = nullptr;
  gameObject()->SetActive(false);
}

// After the gem has moved this frame.
void Sparkle::LateUpdate() {
  t_ += Time::deltaTime();
  Pose();
}

// The star lies flat under the camera, turning; it swells and shrinks a few
// times a second and never quite vanishes.
void Sparkle::Pose() {
  // Without a target the star keeps its place but still turns and twinkles.
  if (follow) transform()->SetPosition(follow->position() + Vector3{0, height, 0});
  transform()->localRotation = Quaternion::Euler(0.0f, kSpinDegrees * t_, 0.0f);
  // The absolute sine peaks kTwinkleHz times a second, and the factor runs from 0.55 to 1: with
  // size 0.9, reach goes from 0.495 to 0.9.
  const float twinkle = 0.55f + 0.45f * std::fabs(platform::Mathf::Sin(t_ * kTwinkleHz * 3.14159265f));
  const float reach = size * twinkle;
  if (spikeA) spikeA->size = Vector3{reach, kThin, kThin};
  // Lies along z, square to spikeA, and is a quarter shorter: 0.675 at full twinkle.
  if (spikeB) spikeB->size = Vector3{kThin, kThin, reach * 0.75f};
}

Sparkle* Sparkle::Build(World& world, Transform* parent) {
  GameObject* go = world.CreateObject("Sparkle", parent, false);
  if (parent) go->layer = parent->gameObject()->layer;
  auto* s = go->AddComponent<Sparkle>();
  s->spikeA = Bar(world, go->tr(), "SpikeA");
  s->spikeA->effect = VisualEffect::Glow;
  s->spikeB = Bar(world, go->tr(), "SpikeB");
  GameObject* tail = world.CreateObject("Streak", go->tr());
  tail->tr()->localPosition = Vector3{0, -0.4f, 0};
  s->streak = tail->AddComponent<Visual>();
  s->streak->shape = Shape::Sphere;
  s->streak->size = Vector3{0.3f, 0.3f, 0.3f};
  s->streak->unlit = true;
  s->streak->castShadow = false;
  s->streak->effect = VisualEffect::Trail;
  return s;
}

}  // namespace swarmfall
