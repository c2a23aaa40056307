/*
 * Runs a timed ring effect off a single clock. Play records the position and resets the clock,
 * Update advances it and switches the object off at the end, and Pose turns the elapsed time into
 * size and alpha. Build wires a ring visual to the component.
 */
#include "world/burst.h"

#include "platform/math/mathf.h"
#include "platform/render/visual.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

using namespace platform;

namespace swarmfall {

// The position is read once here, so the transform must be in place before the call.
void Burst::Play() {
  where = transform()->position();
  t = 0.0f;
  playing = true;
  gameObject()->SetActive(true);
  Pose();
}

void Burst::Update() {
  if (!playing) return;
  t += Time::deltaTime();
  if (t >= duration) {
    playing = false;
    gameObject()->SetActive(false);
    return;
  }
  Pose();
}

// Eases out: quick to swell, slow to fade.
void Burst::Pose() {
  // Halfway, k is 0.5 and grow 0.75: a ring going from 0.3 to 2.0 is already 1.575 across, at
  // alpha 0.5.
  const float k = Mathf::Clamp01(t / duration);
  const float grow = 1.0f - (1.0f - k) * (1.0f - k);
  const float size = Mathf::LerpUnclamped(startSize, endSize, grow);
  // Set again at every pose, so a moving parent does not drag the ring along.
  transform()->SetPosition(where);
  if (visual) {
    visual->size = Vector3{size, 1.0f, size};
    visual->alpha = 1.0f - k;
  }
}

Burst* Burst::Build(World& world, Transform* parent, const char* name, unsigned rgb, float endSize, float duration) {
  return Build(world, parent, name, Color::Hex(rgb), endSize, duration);
}

Burst* Burst::Build(World& world, Transform* parent, const char* name, Color color, float endSize, float duration) {
  GameObject* go = world.CreateObject(name, parent, false);
  if (parent) go->layer = parent->gameObject()->layer;
  auto* v = go->AddComponent<Visual>();
  v->shape = Shape::Ring;
  v->color = color;
  v->unlit = true;
  v->castShadow = false;
  v->effect = VisualEffect::Glow;
  v->layerOrder = 3;
  go->tr()->localPosition = Vector3{0, 0.05f, 0};
  auto* b = go->AddComponent<Burst>();
  b->visual = v;
  b->endSize = endSize;
  b->duration = duration;
  return b;
}

}  // namespace swarmfall
