#include "encounters/chest.h"

#include "platform/random/random.h"
#include "platform/render/visual.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "session/vibration.h"
#include "world/sound_manager.h"

using namespace platform;

namespace swarmfall {

void Chest::Init() {
  InitCollectable();
  giftCount = Random::Range(1, 5);
}

void Chest::Drop(bool randPos, bool useRay) {
  PlaceForDrop(randPos, useRay);
  tr->localScale = Vector3::one();
  gameObject()->SetActive(true);
}

void Chest::Update() {
  GameManager* gm = GameManager::instance;
  // Once the level is won its reward screen would open over the win panel.
  if (!gm || !gm->UpdateCheck(false) || gm->levelEnded) return;
  Fly(Time::deltaTime());
}

void Chest::Arrive() {
  gameObject()->SetActive(false);
  if (GameManager* gm = GameManager::instance) gm->Pause(false);
  GiveRandomGift();
}

void Chest::GiveRandomGift() {
  Vibration::Haptic(Vibration::HapticTypes::MediumImpact);
  SoundManager::PlaySound(SoundType::LevelUp, 0.8f, 1.25f);
  GameManager* gm = GameManager::instance;
  if (gm) gm->Pause(true);
  opened = true;
  // The panel applies the gifts and resumes the run on its tap; with no
  // panel in the scene the run goes on at once.
  if (GiftPanel::scr) GiftPanel::scr->Open(giftCount);
  else if (gm) gm->Pause(false);
}

// A wooden chest with a gold band and lock, over a gold light.
Chest* Chest::Build(World& world, Transform* parent, const Chest* templ) {
  const float r = templ ? templ->radius : kRadius;
  auto* chest = BuildPickup<Chest>(world, parent, "Chest", templ, r, 0xFFD54A);
  chest->radius = r;
  auto add = [&](Shape shape, Vector3 size, Vector3 offset, unsigned rgb, VisualEffect fx) {
    auto* v = world.CreateObject("Part", chest->tr)->AddComponent<Visual>();
    v->shape = shape;
    v->size = size;
    v->offset = offset;
    v->color = Color::Hex(rgb);
    v->effect = fx;
    return v;
  };
  add(Shape::Cube, {1.3f, 0.75f, 0.9f}, {0, 0.375f, 0}, 0x8A5A2E, VisualEffect::None);
  add(Shape::Cube, {1.36f, 0.32f, 0.96f}, {0, 0.9f, 0}, 0x6F4522, VisualEffect::None);
  add(Shape::Cube, {1.4f, 0.12f, 1.0f}, {0, 0.76f, 0}, 0xFFC93C, VisualEffect::None);
  add(Shape::Cube, {0.26f, 0.3f, 0.1f}, {0, 0.7f, -0.5f}, 0xFFE07A, VisualEffect::Glow)->castShadow = false;
  return chest;
}

}  // namespace swarmfall
