#include "world/death_burst.h"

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

constexpr float kShardSize = 0.26f;   ///< world units across at the pop
constexpr float kOutSpeed = 5.5f;     ///< units/s outward
constexpr float kUpSpeed = 6.0f;      ///< units/s upward at the pop
constexpr float kGravity = 24.0f;     ///< units/s²
constexpr float kStartHeight = 0.6f;  ///< units: about the middle of a body
constexpr float kRingFrom = 0.5f, kRingTo = 2.6f;  ///< units across
constexpr float kCos15 = 0.96592583f, kSin15 = 0.25881905f;  ///< of the 15° between shards' half tumbles

}  // namespace

void DeathBurst::Play(Vector3 where, Color color, float turn) {
  transform()->SetPosition(where);
  turn_ = turn;
  t_ = 0.0f;
  for (int i = 0; i < kShards; ++i) {
    const float a = (turn_ + 360.0f / kShards * static_cast<float>(i)) * Mathf::Deg2Rad;
    way_[static_cast<std::size_t>(i)] = Vector3{Mathf::Sin(a), 0.0f, Mathf::Cos(a)};
  }
  if (ring) ring->color = Color::Lerp(color, Color::white(), 0.45f);
  for (Visual* s : shards)
    if (s) s->color = Color::Lerp(color, Color::white(), 0.15f);
  gameObject()->SetActive(true);
  Pose();
}

void DeathBurst::Update() {
  if (t_ < 0.0f) return;
  t_ += Time::deltaTime();
  if (t_ >= duration) {
    t_ = -1.0f;
    gameObject()->SetActive(false);
    return;
  }
  Pose();
}

void DeathBurst::Pose() {
  const float k = Mathf::Clamp01(t_ / duration);
  const float out = 1.0f - (1.0f - k) * (1.0f - k);
  if (ring) {
    const float across = Mathf::LerpUnclamped(kRingFrom, kRingTo, out);
    ring->size = Vector3{across, 1.0f, across};
    ring->alpha = (1.0f - k) * (1.0f - k);
  }
  // Every shard spins about the up axis alike and tumbles about its own
  // right axis (a turn about x, then about y). Shard i tumbles 30° ahead of
  // shard i - 1: its half angle is the last one's turned by 15°.
  const Quaternion spin = Quaternion::AngleAxis(360.0f * t_, Vector3::up());
  const float half = 270.0f * t_ * Mathf::Deg2Rad;
  float tumbleSin = Mathf::Sin(half), tumbleCos = Mathf::Cos(half);
  for (int i = 0; i < kShards; ++i) {
    const Quaternion tumble{tumbleSin, 0.0f, 0.0f, tumbleCos};
    const float nextSin = tumbleSin * kCos15 + tumbleCos * kSin15;
    tumbleCos = tumbleCos * kCos15 - tumbleSin * kSin15;
    tumbleSin = nextSin;
    Visual* s = shards[static_cast<std::size_t>(i)];
    if (!s) continue;
    // Alternate shards fly a little lower and slower, so the spray has depth.
    const float slow = i % 2 ? 0.7f : 1.0f;
    const Vector3 way = way_[static_cast<std::size_t>(i)];
    const float r = kOutSpeed * slow * t_;
    const float y = std::max(0.08f, kStartHeight + kUpSpeed * slow * t_ - 0.5f * kGravity * t_ * t_);
    Transform* str = s->transform();
    str->localPosition = Vector3{way.x * r, y, way.z * r};
    str->localRotation = spin * tumble;
    const float size = kShardSize * (1.0f - k * k);
    s->size = Vector3{size, size, size};
  }
}

DeathBurst* DeathBurst::Build(World& world, Transform* parent) {
  GameObject* go = world.CreateObject("DeathBurst", parent, false);
  auto* burst = go->AddComponent<DeathBurst>();
  GameObject* ringObject = world.CreateObject("Ring", go->tr());
  // Raised slightly so the flat ring does not lie in the same plane as ground at height 0.
  ringObject->tr()->localPosition = Vector3{0, 0.05f, 0};
  Visual* ring = ringObject->AddComponent<Visual>();
  ring->shape = Shape::Ring;
  ring->unlit = true;
  ring->castShadow = false;
  ring->effect = VisualEffect::Glow;
  ring->layerOrder = 3;
  burst->ring = ring;
  for (int i = 0; i < kShards; ++i) {
    GameObject* shard = world.CreateObject("Shard", go->tr());
    Visual* v = shard->AddComponent<Visual>();
    v->shape = i % 3 == 2 ? Shape::Diamond : Shape::Cube;
    v->castShadow = false;
    burst->shards[static_cast<std::size_t>(i)] = v;
  }
  return burst;
}

}  // namespace swarmfall
