#include "encounters/experience.h"
#include "world/sound_manager.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/visual.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "session/player.h"

#include "encounters/pickup_flight.h"
#include "world/hit_effects.h"

using namespace platform;

namespace swarmfall {

namespace {

// The five looks: one family of glowing ice crystals that no enemy and not
// the player wears (they are green, orange, red, violet, deep blue); bigger,
// paler and brighter for bigger values.
struct GemLook {
  Shape shape;
  float size;
  unsigned rgb;
};
constexpr GemLook kLooks[5] = {
    {Shape::Diamond, 0.45f, 0x2EE6D0},  // >= 1: turquoise
    {Shape::Diamond, 0.55f, 0x66F5E4},  // >= 2: aqua
    {Shape::Diamond, 0.65f, 0x9FFFF0},  // >= 3: pale aqua
    {Shape::Diamond, 0.78f, 0xD2FFF8},  // >= 4: ice
    {Shape::Diamond, 0.95f, 0xFFFFFF},  // >= 5: white
};

// Picks the highest threshold reached, with no upper limit: 2.7 gives 1 (green), 12 gives 4
// (purple). Below 1 it gives -1, which callers must test for before indexing.
int LookIndex(float value) {
  if (value >= 5.0f) return 4;
  if (value >= 4.0f) return 3;
  if (value >= 3.0f) return 2;
  if (value >= 2.0f) return 1;
  if (value >= 1.0f) return 0;
  return -1;
}

void RemoveFrom(std::vector<Experience*>& list, Experience* gem) {
  auto it = std::find(list.begin(), list.end(), gem);
  if (it != list.end()) list.erase(it);
}

// A gem leaves the ground (flies, or is taken back): out of the lying gems' grid.
void Unfile(Experience& gem, GameManager* gm) {
  if (gem.gridHandle == PointGrid<Experience*>::kNone) return;
  if (gm) gm->activeXPGrid.Remove(gem.gridHandle);
  gem.gridHandle = PointGrid<Experience*>::kNone;
}

}  // namespace

void Experience::Init(float xpValue, Transform* parent) {
  gameObject()->SetActive(false);
  value = xpValue;
  tr->SetParent(parent, false);
  tr->localPosition = Vector3::zero();
  tr->localRotation = Quaternion::identity();
  p = Player::scr;
  t = 0.0f;
  collected = false;
  if (col) {
    col->SetEnabled(true);
    col->SetResting(false);
  }
  if (GameManager* gm = GameManager::instance) {
    Unfile(*this, gm);
    RemoveFrom(gm->deactiveXPList, this);
  }
  for (GameObject* look : xpList)
    if (look) look->SetActive(false);
  const int shown = LookIndex(value);
  if (shown >= 0 && xpList[static_cast<size_t>(shown)]) xpList[static_cast<size_t>(shown)]->SetActive(true);
}

void Experience::Drop() {
  GameManager* gm = GameManager::instance;
  tr->SetParent(gm ? gm->activeXP : nullptr, true);
  tr->localScale = Vector3::one();  // a shrinking body does not shrink its gem
  if (gm) {
    gm->activeXPList.push_back(this);
    Unfile(*this, gm);  // dropped twice: filed once, where it lies now
    const Vector3 at = tr->position();
    gridHandle = gm->activeXPGrid.Add(this, at.x, at.z);
  }
  // A lying gem stays put until it is collected: physics keeps it aside.
  if (col) col->SetResting(true);
  gameObject()->SetActive(true);
  Sleep();  // and the frame passes it by until it is collected
}

void Experience::Collect() {
  if (collected) return;
  collected = true;
  Wake();  // its flight runs in the frame from here
  if (col) col->SetResting(false);  // it flies from here
  const Vector3 playerPos = p && p->tr ? p->tr->position() : Vector3{};
  PickupFlight::Begin(tr->position(), playerPos, dir, startPos, midPos, targetPos);
  const int shown = LookIndex(value);
  HitEffects::GemFlying(tr, Color::Hex(kLooks[shown < 0 ? 0 : shown].rgb));
  if (GameManager* gm = GameManager::instance) {
    RemoveFrom(gm->activeXPList, this);
    Unfile(*this, gm);
  }
}

void Experience::Deactivate() {
  HitEffects::GemHome(tr);
  GameManager* gm = GameManager::instance;
  Unfile(*this, gm);
  tr->SetParent(gm ? gm->deactiveXP : nullptr, true);
  gameObject()->SetActive(false);
  if (gm) gm->deactiveXPList.push_back(this);
}

void Experience::Update() {
  if (!collected) return;
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->UpdateCheck(false)) return;  // a gem in flight hangs while the run stands
  // Without a player the flight goes on by the last stored target, so the gem can still return to
  // the pool; its value is then not credited.
  const Vector3 playerPos = p && p->tr ? p->tr->position() : targetPos - Vector3(0, 1, 0);
  tr->SetPosition(PickupFlight::Step(Time::deltaTime(), playerPos, startPos, midPos, targetPos, t));
  if (t >= 1.0f) {
    if (p) p->GainXP(value);
    SoundManager::PlaySound(SoundType::Pickup, 0.35f, 1.0f);
    Deactivate();
  }
}

void Experience::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player")) Collect();
}

Experience* Experience::Reserve(World& world, Transform* holder, float value) {
  GameManager* gm = GameManager::instance;
  if (!gm) return nullptr;
  if (gm->deactiveXPList.empty()) {
    // More gems lie about than the pool was sized for (a long level whose
    // gems go uncollected): build a batch at once rather than one gem a kill.
    const std::size_t lying = gm->activeXPList.size();
    // With 200 gems lying the total becomes 200 + max(64, 100) = 300, so 100 free ones are built;
    // with 40 lying it becomes 104, so 64 are.
    Experience::FillPool(world, *gm, lying + std::max<std::size_t>(kPoolTopUp, lying / 2));
  }
  Experience* gem = gm->deactiveXPList.empty() ? CreateCopy(world, gm->experienceTemplate, holder)
                                               : gm->deactiveXPList.front();
  gem->Init(value, holder);
  return gem;
}

Experience* Experience::Build(World& world, Transform* parent, bool active) {
  GameObject* go = world.CreateObject("Experience", parent, active);
  Experience* gem = go->AddComponent<Experience>();
  gem->tr = go->tr();
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = gem->pickupRadius;
  gem->col = sphere;
  for (size_t i = 0; i < gem->xpList.size(); ++i) {
    GameObject* look = world.CreateObject("Look", go->tr(), false);
    look->layer = go->layer;
    auto* v = look->AddComponent<Visual>();
    v->shape = kLooks[i].shape;
    v->size = Vector3(kLooks[i].size, kLooks[i].size * 1.4f, kLooks[i].size);
    v->offset = Vector3(0, 0.5f, 0);
    v->color = Color::Hex(kLooks[i].rgb);
    v->effect = VisualEffect::Glow;
    v->castShadow = false;
    gem->xpList[i] = look;
  }
  return gem;
}

void Experience::ReserveRoom(GameManager& gm, std::size_t total) {
  gm.deactiveXPList.reserve(total);
  gm.activeXPList.reserve(total);
  gm.activeXPGrid.Reserve(total);
  if (gm.activeXP) gm.activeXP->ReserveChildren(total);
  if (gm.deactiveXP) gm.deactiveXP->ReserveChildren(total);
}

void Experience::FillPool(World& world, GameManager& gm, std::size_t total) {
  ReserveRoom(gm, total);
  while (gm.deactiveXPList.size() + gm.activeXPList.size() < total)
    gm.deactiveXPList.push_back(CreateCopy(world, gm.experienceTemplate, gm.deactiveXP));
}

Experience* Experience::CreateCopy(World& world, const Experience* templ, Transform* parent) {
  Experience* gem = Build(world, parent, false);
  if (!templ) return gem;
  gem->gameObject()->layer = templ->gameObject()->layer;
  gem->pickupRadius = templ->pickupRadius;
  // Build sized the sphere from the default radius, so changing the field alone would not change
  // the trigger.
  if (auto* sphere = dynamic_cast<SphereCollider*>(gem->col)) sphere->radius = templ->pickupRadius;
  for (size_t i = 0; i < gem->xpList.size(); ++i) {
    GameObject* from = templ->xpList[i];
    Visual* src = from ? from->GetComponent<Visual>() : nullptr;
    Visual* dst = gem->xpList[i]->GetComponent<Visual>();
    if (src && dst) {
      dst->shape = src->shape;
      dst->size = src->size;
      dst->offset = src->offset;
      dst->color = src->color;
      dst->effect = src->effect;
    }
    // Build gave the looks the layer the object had before the template's was copied, so they need
    // it again.
    gem->xpList[i]->layer = gem->gameObject()->layer;
  }
  return gem;
}

}  // namespace swarmfall
