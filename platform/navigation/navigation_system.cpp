#include "platform/navigation/navigation_system.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/nav_surface.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace platform {

namespace {

float Len(float x, float z) { return std::sqrt(x * x + z * z); }

// Two agents on the very same spot still need a way apart; derive one from
// their indices so it is the same on every run.
void Apart(std::size_t i, std::size_t j, float& nx, float& nz) {
  const float a = static_cast<float>((i * 7919u + j * 104729u) % 360u) * Mathf::Deg2Rad;
  nx = std::cos(a);
  nz = std::sin(a);
  if (i < j) {
    nx = -nx;
    nz = -nz;
  }
}

}  // namespace

NavigationSystem::NavigationSystem(World* world) {
  agents_.reserve(1024);
  state_.reserve(1024);
  neighbours_.reserve(1024 * 8);
  if (!world) return;
  for (auto& obj : world->objects()) {
    if (!obj->activeInHierarchy()) continue;
    for (auto& comp : obj->components()) {
      if (!comp->enabled()) continue;
      if (auto* a = dynamic_cast<NavAgent*>(comp.get()); a && !a->system_) Register(a);
      if (auto* o = dynamic_cast<NavObstacle*>(comp.get()); o && !o->system_) Register(o);
      if (auto* s = dynamic_cast<NavSurface*>(comp.get()); s && !s->system_) Register(s);
    }
  }
}

NavigationSystem::~NavigationSystem() {
  for (NavAgent* a : agents_) a->system_ = nullptr;
  for (NavObstacle* o : obstacles_) o->system_ = nullptr;
  for (NavSurface* s : surfaces_) s->system_ = nullptr;
}

// ---- registration ----------------------------------------------------------------------

void NavigationSystem::Register(NavAgent* a) {
  a->system_ = this;
  a->index_ = agents_.size();
  agents_.push_back(a);
}

void NavigationSystem::Unregister(NavAgent* a) {
  if (a->system_ != this) return;
  agents_[a->index_] = agents_.back();
  agents_[a->index_]->index_ = a->index_;
  agents_.pop_back();
  a->system_ = nullptr;
}

void NavigationSystem::Register(NavObstacle* o) {
  o->system_ = this;
  o->index_ = obstacles_.size();
  obstacles_.push_back(o);
}

void NavigationSystem::Unregister(NavObstacle* o) {
  if (o->system_ != this) return;
  obstacles_[o->index_] = obstacles_.back();
  obstacles_[o->index_]->index_ = o->index_;
  obstacles_.pop_back();
  o->system_ = nullptr;
}

void NavigationSystem::Register(NavSurface* s) {
  s->system_ = this;
  surfaces_.push_back(s);
}

void NavigationSystem::Unregister(NavSurface* s) {
  if (s->system_ != this) return;
  surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), s), surfaces_.end());
  s->system_ = nullptr;
}

// ---- surface --------------------------------------------------------------------------------

bool NavigationSystem::IsOnSurface(Vector3 p) const {
  for (const NavSurface* s : surfaces_)
    if (s->IsOnSurface(p)) return true;
  return false;
}

bool NavigationSystem::ClosestPointOnSurface(Vector3 p, Vector3& out) const {
  bool found = false;
  float best = 0.0f;
  for (const NavSurface* s : surfaces_) {
    Vector3 q;
    if (!s->ClosestPoint(p, q)) continue;
    const float d = (q - p).sqrMagnitude();
    if (!found || d < best) {
      found = true;
      best = d;
      out = q;
    }
  }
  return found;
}

static bool SurfaceHeight(const std::vector<NavSurface*>& surfaces, Vector3 p, float& y) {
  for (const NavSurface* s : surfaces)
    if (s->HeightAt(p, y)) return true;
  return false;
}

// ---- step -------------------------------------------------------------------------------------

void NavigationSystem::Step(World&) {
  const float dt = Time::deltaTime();
  if (dt <= 0.0f || agents_.empty()) return;
  Gather(dt);
  neighbours_.clear();
  // Agents are visited in grid order: neighbours of one are neighbours of the
  // next, so their data is still in cache. Every pass reads only start-of-pass
  // values of the others, so the order does not change the outcome.
  const std::vector<CrowdGrid::Item>& order = agentGrid_.items();
  for (const CrowdGrid::Item& it : order) Steer(it.index, dt);
  for (const CrowdGrid::Item& it : order) Resolve(it.index);
  for (const CrowdGrid::Item& it : order) Write(it.index, dt);
}

void NavigationSystem::Gather(float dt) {
  const std::size_t n = agents_.size();
  state_.resize(n);
  maxRadius_ = 0.0f;
  maxStep_ = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    NavAgent* a = agents_[i];
    AgentState& s = state_[i];
    s.pos = a->transform()->position();
    s.radius = std::max(0.0f, a->radius);
    s.priority = a->avoidancePriority;
    maxRadius_ = std::max(maxRadius_, s.radius);
    // Steering never makes an agent faster than its speed or its current velocity.
    maxStep_ = std::max(maxStep_, std::max(a->speed, a->velocity_.magnitude()) * dt);
    const bool on = SurfaceHeight(surfaces_, s.pos, s.surfaceY);
    if (!on || a->isStopped) {
      s.mode = Mode::Still;
      a->velocity_ = {};
    } else if (a->hasPath_) {
      s.mode = Mode::Seek;
    } else {
      s.mode = a->velocity_.x != 0.0f || a->velocity_.z != 0.0f ? Mode::Drive : Mode::Still;
    }
  }
  // Agents go in by their centre only: with cells at least as wide as the
  // largest reach of a neighbour test (radii plus the margin, or plus one
  // step's move), a neighbour lies in the 3 x 3 cells around.
  agentGrid_.Begin(std::max(0.5f, 2.0f * maxRadius_ + NeighbourSlack()));
  for (std::size_t i = 0; i < n; ++i) {
    const AgentState& s = state_[i];
    agentGrid_.Add(s.pos.x, s.pos.z, s.radius, static_cast<std::uint32_t>(i));
  }
  agentGrid_.Finish();

  obstacleState_.resize(obstacles_.size());
  maxObstacleRadius_ = 0.0f;
  for (std::size_t k = 0; k < obstacles_.size(); ++k) {
    const NavObstacle* ob = obstacles_[k];
    const Transform* t = ob->transform();
    ObstacleState& o = obstacleState_[k];
    const Vector3 c = t->TransformPoint(ob->center);
    const Vector3 sc = t->lossyScale();
    const Vector3 f = t->forward();
    const float fl = Len(f.x, f.z);
    o.owner = ob->gameObject();
    o.x = c.x;
    o.z = c.z;
    o.cs = fl > 1e-6f ? f.z / fl : 1.0f;
    o.sn = fl > 1e-6f ? f.x / fl : 0.0f;
    o.box = ob->shape == NavObstacle::Shape::Box;
    if (o.box) {
      o.hx = std::fabs(ob->size.x * sc.x) * 0.5f;
      o.hz = std::fabs(ob->size.z * sc.z) * 0.5f;
      o.radius = Len(o.hx, o.hz);
    } else {
      o.radius = std::fabs(ob->radius) * std::max(std::fabs(sc.x), std::fabs(sc.z));
    }
    maxObstacleRadius_ = std::max(maxObstacleRadius_, o.radius);
  }
  obstacleGrid_.Clear(std::max(4.0f, maxObstacleRadius_ + lookAhead + maxRadius_), obstacles_.size());
  for (std::size_t k = 0; k < obstacleState_.size(); ++k) {
    const ObstacleState& o = obstacleState_[k];
    obstacleGrid_.Add(static_cast<std::uint32_t>(k), obstacleGrid_.Cells(o.x, o.z, o.x, o.z));
  }
  obstacleGrid_.Finish();
}

template <class F>
void NavigationSystem::ForObstaclesNear(float x, float z, float reach, F&& f) const {
  if (obstacleState_.empty()) return;
  reach += maxObstacleRadius_;  // obstacles are binned by centre
  const HashGrid::CellRange r = obstacleGrid_.Cells(x - reach, z - reach, x + reach, z + reach);
  auto visit = [&](std::uint32_t k) {
    const ObstacleState& o = obstacleState_[k];
    if (std::fabs(o.x - x) <= reach && std::fabs(o.z - z) <= reach) f(o);
  };
  if (r.count() <= 16) {
    obstacleGrid_.ForEachOnce(r, visit);
  } else {
    for (std::size_t k = 0; k < obstacleState_.size(); ++k) visit(static_cast<std::uint32_t>(k));
  }
}

void NavigationSystem::ClosestOnObstacle(const ObstacleState& o, float x, float z, float& qx, float& qz,
                                         bool& inside) const {
  const float dx = x - o.x, dz = z - o.z;
  if (!o.box) {
    const float d = Len(dx, dz);
    inside = d < o.radius;
    if (d < 1e-6f) {
      qx = o.x + o.radius;
      qz = o.z;
    } else {
      qx = o.x + dx / d * o.radius;
      qz = o.z + dz / d * o.radius;
    }
    return;
  }
  // Into the box's own axes (x right, z forward), clamp, and back.
  float lx = dx * o.cs - dz * o.sn, lz = dx * o.sn + dz * o.cs;
  inside = std::fabs(lx) < o.hx && std::fabs(lz) < o.hz;
  if (inside) {
    // Out through the nearest face.
    if (o.hx - std::fabs(lx) < o.hz - std::fabs(lz)) {
      lx = lx < 0 ? -o.hx : o.hx;
    } else {
      lz = lz < 0 ? -o.hz : o.hz;
    }
  } else {
    lx = std::clamp(lx, -o.hx, o.hx);
    lz = std::clamp(lz, -o.hz, o.hz);
  }
  qx = o.x + lx * o.cs + lz * o.sn;
  qz = o.z - lx * o.sn + lz * o.cs;
}

// ---- steer -----------------------------------------------------------------------------------

void NavigationSystem::Steer(std::size_t i, float dt) {
  NavAgent* a = agents_[i];
  AgentState& s = state_[i];
  s.next = s.pos;
  s.vel = {};
  s.neighbourCount = 0;
  if (s.mode == Mode::Still) return;
  FindNeighbours(i);
  Vector3 v = a->velocity_;
  if (s.mode == Mode::Drive) {
    // Held while somebody keeps setting it (once per physics step), then brakes.
    const bool held = Time::time() - a->velocitySetAt_ <= 1.5f * Time::fixedDeltaTime();
    if (!held) v = Vector3::MoveTowards(v, Vector3{}, std::max(0.0f, a->acceleration) * dt);
    a->velocity_ = v;
  } else {
    const float top = std::max(0.0f, a->speed);
    const float tx = a->destination_.x - s.pos.x, tz = a->destination_.z - s.pos.z;
    const float dist = Len(tx, tz);
    const float left = dist - std::max(0.0f, a->stoppingDistance);
    Vector3 dir{};
    if (left > 1e-3f) dir = AvoidObstacles(i, Vector3{tx / dist, 0, tz / dist}, dist);
    Vector3 push;
    float blocked;
    Separation(i, dir, push, blocked);
    Vector3 desired{};
    if (left > 1e-3f) {
      // Arrive: never faster than can still be braked to rest at the stop.
      const float accel = std::max(0.0f, a->acceleration);
      const float brake = accel > 0.0f ? std::sqrt(2.0f * accel * left) : top;
      desired = dir * (std::min(top, brake) * (1.0f - Mathf::Clamp01(blocked)));
    }
    desired += push * (top * separationWeight);
    desired = Vector3::ClampMagnitude(desired, top);
    const float maxChange = std::max(0.0f, a->acceleration) * dt;
    v += Vector3::ClampMagnitude(desired - v, maxChange);
    // Do not run past the destination within one step.
    const float stepLen = v.magnitude() * dt;
    if (left > 0.0f && stepLen > left && Vector3::Dot(v, Vector3{tx, 0, tz}) > 0.0f) v = v * (left / stepLen);
    if (left <= 1e-3f && v.magnitude() * dt < 1e-4f) v = {};
  }
  s.vel = v;
  s.next = s.pos + v * dt;
}

Vector3 NavigationSystem::AvoidObstacles(std::size_t i, Vector3 dir, float distance) const {
  const AgentState& s = state_[i];
  const void* self = agents_[i]->gameObject();
  ForObstaclesNear(s.pos.x, s.pos.z, lookAhead + s.radius, [&](const ObstacleState& o) {
    if (o.owner == self) return;
    float qx, qz;
    bool inside;
    ClosestOnObstacle(o, s.pos.x, s.pos.z, qx, qz, inside);
    float nx = s.pos.x - qx, nz = s.pos.z - qz;
    float d = Len(nx, nz);
    if (inside || d < 1e-5f) return;  // pushed out in Resolve
    if (d > distance) return;         // the destination comes first
    const float gap = d - s.radius;
    if (gap > lookAhead) return;
    nx /= d;
    nz /= d;
    const float into = dir.x * nx + dir.z * nz;
    if (into >= 0.0f) return;
    const float w = Mathf::Clamp01(1.0f - std::max(0.0f, gap) / lookAhead);
    // Slide along the obstacle, round the side away from its middle: that side
    // stays the same while the agent slides, so it cannot dither at a flat
    // face. Dead ahead it goes round to the right.
    const float side = dir.x * (o.z - s.pos.z) - dir.z * (o.x - s.pos.x);  // > 0: middle on the left
    const float rightX = dir.z, rightZ = -dir.x;
    float tx = -nz, tz = nx;
    const bool goRight = side >= -1e-4f;
    if ((tx * rightX + tz * rightZ > 0.0f) != goRight) {
      tx = -tx;
      tz = -tz;
    }
    dir.x += (-nx * into + tx * -into * 0.5f) * w;
    dir.z += (-nz * into + tz * -into * 0.5f) * w;
    const float m = Len(dir.x, dir.z);
    if (m > 1e-6f) dir = {dir.x / m, 0, dir.z / m};
  });
  return dir;
}

void NavigationSystem::FindNeighbours(std::size_t i) {
  AgentState& s = state_[i];
  s.firstNeighbour = static_cast<std::uint32_t>(neighbours_.size());
  const float slack = NeighbourSlack();
  const float reach = s.radius + maxRadius_ + slack;
  std::uint32_t count = 0;
  const std::vector<CrowdGrid::Item>& items = agentGrid_.items();
  agentGrid_.ForEachNear(s.pos.x, s.pos.z, reach, [&](std::uint32_t begin, std::uint32_t end) {
    for (std::uint32_t k = begin; k < end && count < kMaxNeighbours; ++k) {
      const CrowdGrid::Item& o = items[k];
      const float limit = s.radius + o.radius + slack;
      const float dx = s.pos.x - o.x, dz = s.pos.z - o.z;
      if (dx * dx + dz * dz >= limit * limit || o.index == i) continue;
      neighbours_.push_back(o.index);
      ++count;
    }
  });
  s.neighbourCount = count;
}

void NavigationSystem::Separation(std::size_t i, Vector3 ahead, Vector3& push, float& blocked) const {
  const AgentState& s = state_[i];
  push = {};
  blocked = 0.0f;
  for (std::uint32_t n = 0; n < s.neighbourCount; ++n) {
    const std::size_t j = neighbours_[s.firstNeighbour + n];
    const AgentState& o = state_[j];
    const float limit = s.radius + o.radius + separationMargin;
    float dx = s.pos.x - o.pos.x, dz = s.pos.z - o.pos.z;
    const float d2 = dx * dx + dz * dz;
    if (d2 >= limit * limit || limit <= 0.0f) continue;
    const float d = std::sqrt(d2);
    if (d < 1e-5f) {
      Apart(i, j, dx, dz);
    } else {
      dx /= d;
      dz /= d;
    }
    const float k = 1.0f - d / limit;
    push.x += dx * k;
    push.z += dz * k;
    // A neighbour in the way, pressed close, holds this agent back: the crowd
    // queues instead of squeezing into the same spot.
    const float towards = -(dx * ahead.x + dz * ahead.z);
    if (towards > 0.0f) blocked += towards * Mathf::Clamp01((limit - d) / (separationMargin + 0.5f * (s.radius + o.radius)));
  }
}

// ---- resolve ---------------------------------------------------------------------------------

void NavigationSystem::Resolve(std::size_t i) {
  AgentState& s = state_[i];
  s.corr = {};
  if (s.mode == Mode::Still) return;
  Vector3 corr{};
  for (std::uint32_t n = 0; n < s.neighbourCount; ++n) {
    const std::size_t j = neighbours_[s.firstNeighbour + n];
    const AgentState& o = state_[j];
    const float limit = s.radius + o.radius;
    float dx = s.next.x - o.next.x, dz = s.next.z - o.next.z;
    const float d2 = dx * dx + dz * dz;
    if (d2 >= limit * limit || limit <= 0.0f) continue;
    // Who gives way: a resting agent never; otherwise the higher priority number, or both halves.
    float share = 0.5f;
    if (o.mode == Mode::Still || s.priority > o.priority) share = 1.0f;
    else if (s.priority < o.priority) share = 0.0f;
    if (share == 0.0f) continue;
    const float d = std::sqrt(d2);
    if (d < 1e-5f) {
      Apart(i, j, dx, dz);
    } else {
      dx /= d;
      dz /= d;
    }
    corr.x += dx * (limit - d) * share;
    corr.z += dz * (limit - d) * share;
  }
  s.corr = corr;  // applied in Write, once every agent has read the others' `next`
}

void NavigationSystem::PushOutOfObstacles(std::size_t i) {
  AgentState& s = state_[i];
  const void* self = agents_[i]->gameObject();
  ForObstaclesNear(s.next.x, s.next.z, s.radius, [&](const ObstacleState& o) {
    if (o.owner == self) return;
    float qx, qz;
    bool inside;
    ClosestOnObstacle(o, s.next.x, s.next.z, qx, qz, inside);
    float nx = s.next.x - qx, nz = s.next.z - qz;
    const float d = Len(nx, nz);
    if (!inside && d >= s.radius) return;
    if (d < 1e-6f) {
      // Exactly on the rim: outwards from the middle.
      nx = qx - o.x;
      nz = qz - o.z;
    } else if (inside) {
      nx = -nx;
      nz = -nz;
    }
    const float m = Len(nx, nz);
    if (m < 1e-6f) return;
    nx /= m;
    nz /= m;
    s.next.x = qx + nx * s.radius;
    s.next.z = qz + nz * s.radius;
    // Keep only the part of the velocity that slides along the obstacle.
    const float into = s.vel.x * nx + s.vel.z * nz;
    if (into < 0.0f) {
      s.vel.x -= nx * into;
      s.vel.z -= nz * into;
    }
  });
}

// ---- write -----------------------------------------------------------------------------------

void NavigationSystem::Write(std::size_t i, float dt) {
  AgentState& s = state_[i];
  NavAgent* a = agents_[i];
  if (s.mode == Mode::Still) return;
  s.next += s.corr;
  PushOutOfObstacles(i);
  float y = s.surfaceY;
  if (!SurfaceHeight(surfaces_, s.next, y)) {
    Vector3 q;
    if (ClosestPointOnSurface(s.next, q)) {
      s.next = q;
      y = q.y;
    } else {
      s.next = s.pos;
    }
  }
  s.next.y = y;
  a->transform()->SetPosition(s.next);
  if (s.mode == Mode::Seek) a->velocity_ = s.vel;

  if (a->updateRotation) Face(a, s.vel, dt);
}

void NavigationSystem::Face(NavAgent* a, Vector3 vel, float dt) const {
  const float speed = Len(vel.x, vel.z);
  if (speed < 1e-2f) return;
  const float tx = vel.x / speed, tz = vel.z / speed;
  const Vector3 f = a->transform()->forward();
  const float fl = Len(f.x, f.z);
  float fx = 0.0f, fz = 1.0f;
  if (fl > 1e-4f) {
    fx = f.x / fl;
    fz = f.z / fl;
  }
  const float dot = fx * tx + fz * tz;
  if (dot > 0.99996f) return;  // already facing its way: the usual case in a steady chase
  // Signed turn from the current facing to the movement direction; positive turns clockwise seen from above.
  const float turn = std::atan2(fz * tx - fx * tz, dot);
  const float maxTurn = std::max(0.0f, a->angularSpeed) * Mathf::Deg2Rad * dt;
  float hx = tx, hz = tz;  // the heading to face after this step
  if (std::fabs(turn) > maxTurn) {
    const float step = turn > 0.0f ? maxTurn : -maxTurn;
    const float c = std::cos(step), sn = std::sin(step);
    hx = fx * c + fz * sn;
    hz = -fx * sn + fz * c;
  }
  // Yaw-only rotation whose forward is (hx, 0, hz), by half-angle identities (no trigonometry).
  const float cosHalf = std::sqrt(std::max(0.0f, (1.0f + hz) * 0.5f));
  float sinHalf = std::sqrt(std::max(0.0f, (1.0f - hz) * 0.5f));
  if (hx < 0.0f) sinHalf = -sinHalf;
  a->transform()->SetRotation(Quaternion{0.0f, sinHalf, 0.0f, cosHalf});
}

}  // namespace platform
