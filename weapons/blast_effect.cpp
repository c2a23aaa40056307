/*
 * Animates one reusable flash made of two visuals. Build makes it hidden, Play stores the radius
 * and starts the clock, and Update advances t_ and passes its share of duration to Show, which
 * sets the sizes and alphas. A negative t_ means idle, and a Play during a flash restarts it.
 */
#include "weapons/blast_effect.h"

#include "platform/math/mathf.h"
#include "platform/render/visual.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"

using namespace platform;

namespace swarmfall {

void BlastEffect::Play(float radius, Color color) {
  radius_ = radius;
  t_ = 0.0f;
  ring->color = color;
  core->color = Color{1.0f, 0.95f, 0.8f, 1.0f};
  core->color = Color::Lerp(core->color, color, 0.35f);
  gameObject()->SetActive(true);
  // Sets the first frame now; otherwise the sizes and alphas of the last flash would stand until
  // the next Update.
  Show(0.0f);
}

void BlastEffect::Update() {
  if (t_ < 0.0f) return;
  GameManager* gm = GameManager::instance;
  if (gm && !gm->UpdateCheck(true)) return;
  t_ += Time::deltaTime();
  const float k = t_ / duration;
  if (k >= 1.0f) {
    t_ = -1.0f;
    gameObject()->SetActive(false);
    return;
  }
  Show(k);
}

// The ring eases out to the full radius; the core flares and shrinks.
void BlastEffect::Show(float k) {
  const float out = 1.0f - (1.0f - k) * (1.0f - k);
  // The diameter runs from 0.7 to 2 times the radius: at k = 0.5, out is 0.75 and d is 1.675 ×
  // radius_.
  const float d = 2.0f * radius_ * (0.35f + 0.65f * out);
  ring->size = Vector3{d, 1.0f, d};
  ring->alpha = 1.0f - k;
  const float c = radius_ * 1.1f * (1.0f - k);
  core->size = Vector3{c, c, c};
  // Full until k is about 0.13 and gone at k = 0.8, before the ring has faded.
  core->alpha = Mathf::Clamp01(1.2f - 1.5f * k);
}

BlastEffect* BlastEffect::Build(World& world, Transform* parent) {
  GameObject* go = world.CreateObject("Blast", parent, false);
  if (parent) go->layer = parent->gameObject()->layer;
  auto* fx = go->AddComponent<BlastEffect>();
  fx->ring = go->AddComponent<Visual>();
  fx->ring->shape = Shape::Ring;
  fx->ring->offset = Vector3{0, 0.06f, 0};
  fx->ring->unlit = true;
  fx->ring->castShadow = false;
  fx->ring->layerOrder = 3;
  GameObject* coreObject = world.CreateObject("Core", go->tr());
  coreObject->layer = go->layer;
  fx->core = coreObject->AddComponent<Visual>();
  fx->core->shape = Shape::Sphere;
  fx->core->offset = Vector3{0, 0.7f, 0};
  fx->core->unlit = true;
  fx->core->castShadow = false;
  fx->core->effect = VisualEffect::Glow;
  return fx;
}

}  // namespace swarmfall
