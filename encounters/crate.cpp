/*
 * Runs a breakable crate from building through breaking to reuse. Build makes the whole box and a
 * hidden set of eight pieces, Init adds one pickup of each kind and records the pieces' places,
 * and Activate shows the crate whole. Break may drop a pickup, swaps the box for the pieces,
 * launches them through Scatter and returns the crate to its class's free list; Update then moves
 * the pieces until Deactivate hides them. Init has to come before Activate or Break, since both
 * use the recorded places.
 */
#include "encounters/crate.h"

#include <algorithm>

#include "encounters/collectable_bomb.h"
#include "encounters/collectable_health.h"
#include "encounters/collectable_magnet.h"
#include "encounters/damageable.h"
#include "encounters/spawn_manager.h"
#include "platform/math/mathf.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/physics/box_collider.h"
#include "platform/random/random.h"
#include "platform/render/visual.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "world/sound_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

constexpr unsigned kWood = 0xB07A3F, kDarkWood = 0x7A4E24, kLightWood = 0xD29B55;
constexpr float kGravity = 18.0f;  ///< units/s² on the flying pieces

Visual* Block(World& world, Transform* parent, Vector3 size, Vector3 offset, unsigned rgb) {
  auto* v = world.CreateObject("Block", parent)->AddComponent<Visual>();
  v->shape = Shape::Cube;
  v->size = size;
  v->offset = offset;
  v->color = Color::Hex(rgb);
  return v;
}

// A crate that isn't in the list is passed over, and the rest keep their order.
void Remove(std::vector<Crate*>& list, Crate* c) {
  auto it = std::find(list.begin(), list.end(), c);
  if (it != list.end()) list.erase(it);
}

}  // namespace

void Crate::Init(CrateClass* typeClass_) {
  gameObject()->SetActive(false);
  typeClass = typeClass_;
  if (damageable) damageable->Init(this);
  GameManager* gm = GameManager::instance;
  World& w = *world();
  // The pickups are built once per crate and reused by its later breaks. Without a template each
  // Build falls back to its default radius.
  insCollectableMagnet = CollectableMagnet::Build(w, tr, gm ? gm->collectableMagnetTemplate : nullptr);
  insCollectableHealth = CollectableHealth::Build(w, tr, gm ? gm->collectableHealthTemplate : nullptr);
  insCollectableBomb = CollectableBomb::Build(w, tr, gm ? gm->collectableBombTemplate : nullptr);
  insCollectableMagnet->Init();
  insCollectableHealth->Init();
  insCollectableBomb->Init();
  // One entry per piece, at the same index as in parts. Clearing first keeps the two lists matched
  // if Init runs again.
  pos.clear();
  for (Transform* piece : parts) pos.push_back(piece->localPosition);
}

void Crate::Activate() {
  if (box) box->SetActive(true);
  if (boxBroken) boxBroken->SetActive(false);
  breaked = false;
  // Undoes what Break switched off, so that a reused crate can be hit and blocks the way again.
  if (col) col->SetEnabled(true);
  if (obs) obs->SetEnabled(true);
  if (agent) agent->SetEnabled(true);
  gameObject()->SetActive(true);
  // The pieces of the last break are put back together.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    parts[i]->localPosition = pos[i];
    parts[i]->localRotation = Quaternion::identity();
    parts[i]->localScale = Vector3::one();
  }
}

void Crate::Break() {
  // Further hits on a broken crate must not drop a second pickup or enter it in the free list
  // twice.
  if (breaked) return;
  const int r = Random::Range(0, 100);
  // The draw is 0 to 99, so a dropRate of 19 passes for 0 to 19, which is 20 breaks in 100.
  if (r <= dropRate) {
    const int k = Random::Range(0, 3);
    // Each kind has a one in three chance. If the chosen pickup is missing, nothing drops in its
    // place.
    if (k == 2 && insCollectableBomb) insCollectableBomb->Drop(false);
    else if (k == 1 && insCollectableHealth) insCollectableHealth->Drop(false, false);
    else if (k == 0 && insCollectableMagnet) insCollectableMagnet->Drop(false, false);
  }
  if (col) col->SetEnabled(false);
  if (obs) obs->SetEnabled(false);
  if (agent) agent->SetEnabled(false);
  if (box) box->SetActive(false);
  if (boxBroken) boxBroken->SetActive(true);
  // Sizes and fills the velocity and spin lists, which Update indexes as soon as breaked is set.
  Scatter();
  if (typeClass) {
    Remove(typeClass->activeCrates, this);
    // The crate can be handed out again while its pieces are still flying, before the delayed
    // Deactivate is due.
    typeClass->availableCrates.push_back(this);  // reusable at once
    ++typeClass->broken;
  }
  breaked = true;
  SoundManager::PlaySound(SoundType::Explosion, 0.35f, 1.5f);
  Invoke("Deactivate", kHideDelay, [this] { Deactivate(); });
}

void Crate::Deactivate() {
  // Activate clears breaked, so a hide that comes due when the crate is whole again does nothing.
  if (breaked) gameObject()->SetActive(false);
}

// Each piece bursts outward and up from the crate's middle, tumbling.
void Crate::Scatter() {
  velocity_.resize(parts.size());
  spin_.resize(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Only the horizontal direction from the middle counts. For a size of 2, a piece at (0.5, 1.5,
    // 0.5) gives (0.5, 0, 0.5), which becomes about (0.71, 0, 0.71).
    Vector3 out = pos[i] - Vector3(0, size_ * 0.5f, 0);
    out.y = 0.0f;
    const float m = out.magnitude();
    // A piece right on the vertical axis has no direction to normalise, so it goes forward instead
    // of dividing by zero.
    out = m > 0.0001f ? out / m : Vector3::forward();
    // One draw a statement: the order of draws is the same from every compiler.
    const float outwards = Random::LooksRange(3.0f, 5.5f);
    const float upwards = Random::LooksRange(4.0f, 7.0f);
    velocity_[i] = out * outwards + Vector3(0, upwards, 0);
    const float spinX = Random::LooksRange(-540.0f, 540.0f);
    const float spinY = Random::LooksRange(-360.0f, 360.0f);
    const float spinZ = Random::LooksRange(-540.0f, 540.0f);
    spin_[i] = Vector3(spinX, spinY, spinZ);
  }
}

void Crate::Update() {
  GameManager* gm = GameManager::instance;
  if (!breaked || !gm || !gm->UpdateCheck(true)) return;
  const float dt = Time::deltaTime();
  const float rest = size_ * 0.25f;  // a piece's half height: where it lies on the ground
  for (std::size_t i = 0; i < parts.size(); ++i) {
    Transform* piece = parts[i];
    Vector3& v = velocity_[i];
    // Velocity changes before position, so this frame's step already includes this frame's
    // gravity.
    v.y -= kGravity * dt;
    Vector3 p = piece->localPosition + v * dt;
    if (p.y < rest) {
      p.y = rest;
      // A piece landing at -8 units/s rebounds at 2. Gravity soon brings it down again, and each
      // contact halves its sideways speed and spin, so it slides to a stop.
      v = Vector3(v.x * 0.5f, -v.y * 0.25f, v.z * 0.5f);
      spin_[i] = spin_[i] * 0.5f;
    }
    piece->localPosition = p;
    piece->localRotation = piece->localRotation * Quaternion::Euler(spin_[i] * dt);
  }
}

Crate* Crate::Build(World& world, Transform* parent, float size, int layer) {
  GameObject* go = world.CreateObject("Crate", parent, false);
  go->tag = "Damageable";
  go->layer = layer;
  auto* box = go->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = Vector3(size, size, size);
  box->center = Vector3(0, size * 0.5f, 0);
  auto* obstacle = go->AddComponent<NavObstacle>();
  obstacle->shape = NavObstacle::Shape::Box;
  obstacle->size = Vector3(size, size, size);
  auto* agent = go->AddComponent<NavAgent>();
  // An agent that never travels: it is there so that the horde steers around the crate.
  agent->speed = 0.0f;
  agent->radius = size * 0.5f;
  agent->updateRotation = false;
  agent->avoidancePriority = 0;  // the horde gives way to a crate, never the other way round
  auto* damageable = go->AddComponent<Damageable>();
  auto* crate = go->AddComponent<Crate>();
  crate->tr = go->tr();
  crate->damageable = damageable;
  crate->col = box;
  crate->obs = obstacle;
  crate->agent = agent;
  crate->size_ = size;

  // Whole: a wooden box with darker corner posts and a light lid rim.
  GameObject* whole = world.CreateObject("Box", go->tr());
  const float h = size * 0.5f;
  Block(world, whole->tr(), {size * 0.94f, size * 0.94f, size * 0.94f}, {0, h, 0}, kWood);
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f})
      Block(world, whole->tr(), {size * 0.16f, size, size * 0.16f}, {x * h * 0.92f, h, z * h * 0.92f}, kDarkWood);
  Block(world, whole->tr(), {size, size * 0.1f, size}, {0, size * 0.95f, 0}, kLightWood);
  Block(world, whole->tr(), {size * 0.98f, size * 0.14f, size * 0.98f}, {0, h, 0}, kDarkWood);
  crate->box = whole;

  // Broken: eight corner pieces that burst apart.
  GameObject* broken = world.CreateObject("BoxBroken", go->tr(), false);
  // For a size of 2 the piece centres lie at x and z = ±0.5 and at heights 0.5 and 1.5, filling
  // the volume of the whole box.
  const float q = size * 0.25f;
  int n = 0;
  for (float x : {-1.0f, 1.0f})
    for (float y : {1.0f, 3.0f})
      for (float z : {-1.0f, 1.0f}) {
        GameObject* piece = world.CreateObject("Piece", broken->tr());
        piece->tr()->localPosition = Vector3(x * q, y * q, z * q);
        // Pieces 0, 3 and 6 come out dark and the other five in plain wood.
        Block(world, piece->tr(), {size * 0.46f, size * 0.46f, size * 0.46f}, {}, n++ % 3 == 0 ? kDarkWood : kWood);
        crate->parts.push_back(piece->tr());
      }
  crate->boxBroken = broken;
  crate->parts.shrink_to_fit();
  // Room is set aside now so that Scatter's resize needs no allocation in the middle of play.
  crate->velocity_.reserve(crate->parts.size());
  crate->spin_.reserve(crate->parts.size());
  return crate;
}

}  // namespace swarmfall
