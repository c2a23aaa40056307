#include "platform/navigation/navigation_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/nav_surface.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefetch.h"
#include "platform/time/time.h"

namespace platform {

namespace {

float Len(float x, float z) { return std::sqrt(x * x + z * z); }

// The root of `sq` (≥ 0) as rounded, compared with `limit` (≥ 0) without
// taking it where the answer is sure: a float squared is exact as a double,
// and rounding never carries a root past a float it lies on the other side of.
bool RootAtLeast(float sq, float limit) { return static_cast<double>(sq) >= static_cast<double>(limit) * limit; }
bool RootBelow(float sq, float limit) { return static_cast<double>(sq) < static_cast<double>(limit) * limit; }

bool SameBits(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Vector3::ClampMagnitude to the bit; a vector already well within the length
// (the usual case in a steady chase) is returned without its root.
Vector3 ClampLength(Vector3 v, float maxLength) {
  if (RootBelow(v.sqrMagnitude(), maxLength)) return v;
  return Vector3::ClampMagnitude(v, maxLength);
}

// Two agents on the very same spot still need a way apart; derive one from
// their indices so it is the same on every run.
void Apart(std::size_t i, std::size_t j, float& nx, float& nz) {
  const float a = static_cast<float>((i * 7919u + j * 104729u) % 360u) * Mathf::Deg2Rad;
  nx = platform::Mathf::Cos(a);
  nz = platform::Mathf::Sin(a);
  if (i < j) {
    nx = -nx;
    nz = -nz;
  }
}

}  // namespace

NavigationSystem::NavigationSystem() {
  Reserve(1024, 256);
  // Agents, obstacles and surfaces join as they are enabled; the world is
  // empty when its systems are added (EngineSetup).
}

NavigationSystem::~NavigationSystem() {
  for (NavAgent* a : agents_) a->system_ = nullptr;
  for (NavObstacle* o : obstacles_) o->system_ = nullptr;
  for (NavSurface* s : surfaces_) s->system_ = nullptr;
}

// ---- registration ----------------------------------------------------------------------

// Everything sized by the agents and obstacles grows with their tables, by
// doubling, when one joins a full table: a crowd growing during play makes a
// handful of allocating frames, not one per list and per new spread.
void NavigationSystem::Reserve(std::size_t agents, std::size_t obstacles) {
  agents_.reserve(agents);
  state_.reserve(agents);
  ordered_.reserve(agents);
  pairs_.reserve(agents * 8);
  obstacles_.reserve(obstacles);
  obstacleState_.reserve(obstacles);
  agentGrid_.Reserve(agents, obstacles * kMarksPerObstacle);
}

void NavigationSystem::Register(NavAgent* a) {
  if (agents_.size() == agents_.capacity()) Reserve(2 * agents_.capacity(), obstacles_.capacity());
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
  if (obstacles_.size() == obstacles_.capacity()) Reserve(agents_.capacity(), 2 * obstacles_.capacity());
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
  std::size_t hint = 0;
  return ClosestPointOnSurface(p, out, hint);
}

bool NavigationSystem::ClosestPointOnSurface(Vector3 p, Vector3& out, std::size_t& hint) const {
  bool found = false;
  float best = 0.0f;
  for (const NavSurface* s : surfaces_) {
    Vector3 q;
    if (!s->ClosestPoint(p, q, hint)) continue;
    const float d = (q - p).sqrMagnitude();
    if (!found || d < best) {
      found = true;
      best = d;
      out = q;
      if (d == 0.0f) break;  // on this surface already
    }
  }
  return found;
}

static bool SurfaceHeight(const std::vector<NavSurface*>& surfaces, Vector3 p, float& y, std::size_t& hint) {
  for (const NavSurface* s : surfaces)
    if (s->HeightAt(p, y, hint)) return true;
  return false;
}

bool NavigationSystem::IsOnSurface(Vector3 p, std::size_t& hint) const {
  float y;
  return SurfaceHeight(surfaces_, p, y, hint);
}

// ---- step -------------------------------------------------------------------------------------

void NavigationSystem::Step(World&) {
  const float dt = Time::deltaTime();
  if (dt <= 0.0f || agents_.empty()) return;
  Gather(dt);
  // Agents are visited in grid order: neighbours of one are neighbours of the
  // next, so their data is still in cache. Every pass reads only values the
  // previous pass finished, so the order does not change the outcome.
  const std::vector<CrowdGrid::Item>& order = agentGrid_.items();
  for (std::size_t k = 0; k < order.size(); ++k) Plan(k);
  FindPairs();
  for (std::size_t k = 0; k < order.size(); ++k) Steer(k, dt);
  Resolve();
  for (std::size_t k = 0; k < order.size(); ++k) {
    PrefetchAhead(order, k);
    Write(k, dt);
  }
}

// A big crowd's agents and transforms lie all over memory: the agent a few
// places on is asked for ahead of its turn, and its transform once the agent
// has arrived, so the waits overlap instead of coming one after another.
void NavigationSystem::PrefetchAhead(const std::vector<CrowdGrid::Item>& order, std::size_t k) const {
  if (k + kAgentAhead < order.size()) {
    const std::uint32_t i = order[k + kAgentAhead].index;
    PrefetchAgent(agents_[i]);
    Prefetch(&state_[k + kAgentAhead]);
  }
  if (k + kTransformAhead < order.size()) Prefetch(agents_[order[k + kTransformAhead].index]->transform());
}

// The agent's own fields the passes read (after the component's), not its start.
void NavigationSystem::PrefetchAgent(const NavAgent* a) {
  Prefetch(&a->speed);
  Prefetch(&a->tileHint_);
}

void NavigationSystem::Gather(float dt) {
  const std::size_t n = agents_.size();
  state_.resize(n);
  maxRadius_ = 0.0f;
  maxStep_ = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAgentAhead < n) PrefetchAgent(agents_[i + kAgentAhead]);
    if (i + kTransformAhead < n) Prefetch(agents_[i + kTransformAhead]->transform());
    NavAgent* a = agents_[i];
    AgentState& s = state_[i];
    s.pos = a->transform()->position();
    s.radius = std::max(0.0f, a->radius);
    s.priority = a->avoidancePriority;
    s.push = {};
    s.corr = {};
    s.blocked = 0.0f;
    maxRadius_ = std::max(maxRadius_, s.radius);
    // Steering never makes an agent faster than its speed or its current velocity.
    maxStep_ = std::max(maxStep_, std::max(a->speed, a->velocity_.magnitude()) * dt);
    const bool on = SurfaceHeight(surfaces_, s.pos, s.surfaceY, a->tileHint_);
    if (!on || a->isStopped) {
      s.mode = Mode::Still;
      a->velocity_ = {};
    } else if (a->hasPath_) {
      s.mode = Mode::Seek;
    } else {
      s.mode = a->velocity_.x != 0.0f || a->velocity_.z != 0.0f ? Mode::Drive : Mode::Still;
    }
    s.destination = a->destination_;
    s.velocity = a->velocity_;
    s.speed = std::max(0.0f, a->speed);
    s.acceleration = std::max(0.0f, a->acceleration);
    s.stopping = std::max(0.0f, a->stoppingDistance);
    s.self = a->gameObject();
  }
  // Agents go in by their centre only. Cells are as wide as the largest reach
  // of a neighbour test (radii plus the margin, or plus one step's move), so
  // a search covers three rows, each clipped to the reach circle.
  agentGrid_.Begin(std::max(0.5f, 2.0f * maxRadius_ + NeighbourSlack()));
  for (std::size_t i = 0; i < n; ++i) {
    const AgentState& s = state_[i];
    agentGrid_.Add({s.pos.x, s.pos.z, s.radius, s.velocity.x, s.velocity.z, static_cast<std::uint32_t>(i)});
  }
  agentGrid_.Finish();
  // From here on the agents' state lies in grid order, as the passes walk it.
  const std::vector<CrowdGrid::Item>& order = agentGrid_.items();
  ordered_.resize(n);
  for (std::size_t k = 0; k < n; ++k) ordered_[k] = state_[order[k].index];
  state_.swap(ordered_);
  GatherObstacles();
}

void NavigationSystem::GatherObstacles() {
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
  // Each obstacle is listed in every crowd cell from which an agent could
  // see it ahead or bump into it this step.
  for (std::size_t k = 0; k < obstacleState_.size(); ++k) {
    const ObstacleState& o = obstacleState_[k];
    const float m = o.radius + lookAhead + maxRadius_ + maxStep_;
    agentGrid_.Mark(o.x - m, o.z - m, o.x + m, o.z + m, static_cast<std::uint32_t>(k));
  }
  agentGrid_.FinishMarks();
}

template <class F>
void NavigationSystem::ForObstaclesNear(float x, float z, F&& f) const {
  agentGrid_.ForEachMark(x, z, [&](std::uint32_t k) { f(obstacleState_[k]); });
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

// ---- plan: where each agent wants to go --------------------------------------------------------

void NavigationSystem::Plan(std::size_t i) {
  AgentState& s = state_[i];
  s.dir = {};
  s.left = 0.0f;
  if (s.mode != Mode::Seek) return;
  const float tx = s.destination.x - s.pos.x, tz = s.destination.z - s.pos.z;
  const float dist = Len(tx, tz);
  s.left = dist - s.stopping;
  if (s.left > 1e-3f) s.dir = AvoidObstacles(i, Vector3{tx / dist, 0, tz / dist}, dist);
}

Vector3 NavigationSystem::AvoidObstacles(std::size_t i, Vector3 dir, float distance) const {
  const AgentState& s = state_[i];
  const void* self = s.self;
  ForObstaclesNear(s.pos.x, s.pos.z, [&](const ObstacleState& o) {
    const float ox = s.pos.x - o.x, oz = s.pos.z - o.z, reach = o.radius + s.radius + lookAhead;
    if (ox * ox + oz * oz > reach * reach || o.owner == self) return;
    float qx, qz;
    bool inside;
    ClosestOnObstacle(o, s.pos.x, s.pos.z, qx, qz, inside);
    float nx = s.pos.x - qx, nz = s.pos.z - qz;
    float d = Len(nx, nz);
    if (inside || d < 1e-5f) return;  // pushed out in Write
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

// ---- pairs: who is close to whom ----------------------------------------------------------------

void NavigationSystem::FindPairs() {
  pairs_.clear();
  const std::vector<CrowdGrid::Item>& items = agentGrid_.items();
  const float slack = NeighbourSlack();
  for (std::uint32_t k = 0; k < items.size(); ++k) {
    const CrowdGrid::Item& me = items[k];
    const bool stillMe = state_[k].mode == Mode::Still;
    // Each pair once: the rest of this agent's row and the rows after it.
    agentGrid_.ForEachAfter(k, me.radius + maxRadius_ + slack, [&](std::uint32_t begin, std::uint32_t end) {
      for (std::uint32_t m = begin; m < end; ++m) {
        const CrowdGrid::Item& o = items[m];
        const float near = me.radius + o.radius + slack;
        const float dx = me.x - o.x, dz = me.z - o.z;
        const float d2 = dx * dx + dz * dz;
        if (d2 >= near * near) continue;
        if (stillMe && state_[m].mode == Mode::Still) continue;  // neither will move
        pairs_.push_back({k, m});
        Separate(me, state_[k], o, state_[m], d2);
      }
    });
  }
}

void NavigationSystem::Separate(const CrowdGrid::Item& a, AgentState& sa, const CrowdGrid::Item& b, AgentState& sb,
                                float d2) {
  const float limit = a.radius + b.radius + separationMargin;
  if (d2 >= limit * limit || limit <= 0.0f) return;
  float nx = a.x - b.x, nz = a.z - b.z;  // from b to a
  const float d = std::sqrt(d2);
  if (d < 1e-5f) {
    Apart(a.index, b.index, nx, nz);
  } else {
    nx /= d;
    nz /= d;
  }
  // Separation: a sideways push away from neighbours inside the margin.
  const float k = 1.0f - d / limit;
  sa.push.x += nx * k;
  sa.push.z += nz * k;
  sb.push.x -= nx * k;
  sb.push.z -= nz * k;
  // Queueing: a neighbour just ahead that is not coming this way holds the
  // agent back, so a crowd lines up instead of squeezing into one spot.
  const float closeness = Mathf::Clamp01((limit - d) / std::max(separationMargin, 1e-3f));
  const float aTowards = -(nx * sa.dir.x + nz * sa.dir.z);
  if (aTowards > 0.0f && b.vx * sa.dir.x + b.vz * sa.dir.z > -0.1f) sa.blocked += aTowards * closeness;
  const float bTowards = nx * sb.dir.x + nz * sb.dir.z;
  if (bTowards > 0.0f && a.vx * sb.dir.x + a.vz * sb.dir.z > -0.1f) sb.blocked += bTowards * closeness;
}

// ---- steer ---------------------------------------------------------------------------------------

void NavigationSystem::Steer(std::size_t i, float dt) {
  AgentState& s = state_[i];
  s.next = s.pos;
  s.vel = {};
  if (s.mode == Mode::Still) return;
  Vector3 v = s.velocity;
  if (s.mode == Mode::Drive) {
    // Held while somebody keeps setting it (once per physics step), then brakes.
    NavAgent* a = AgentAt(i);
    const bool held = Time::time() - a->velocitySetAt_ <= 1.5f * Time::fixedDeltaTime();
    if (!held) v = Vector3::MoveTowards(v, Vector3{}, s.acceleration * dt);
    a->velocity_ = v;
  } else {
    const float top = s.speed;
    const float accel = s.acceleration;
    Vector3 desired{};
    if (s.left > 1e-3f) {
      // Arrive: never faster than can still be braked to rest at the stop.
      const float brakeSq = 2.0f * accel * s.left;
      const float brake = accel > 0.0f ? (RootAtLeast(brakeSq, top) ? top : std::sqrt(brakeSq)) : top;
      desired = s.dir * (std::min(top, brake) * (1.0f - Mathf::Clamp01(s.blocked)));
    }
    desired += s.push * (top * separationWeight);
    desired = ClampLength(desired, top);
    v += ClampLength(desired - v, accel * dt);
    // Do not run past the destination within one step. Far from it, the
    // step's length needs no root to know it falls short.
    const float vSq = v.sqrMagnitude();
    const bool shortOfIt = s.left > 1e-3f && static_cast<double>(vSq) * dt * dt * (1.0 + 0x1p-20) <
                                                 static_cast<double>(s.left) * s.left;
    if (!shortOfIt) {
      const float stepLen = std::sqrt(vSq) * dt;
      const Vector3 to = s.destination - s.pos;
      if (s.left > 0.0f && stepLen > s.left && v.x * to.x + v.z * to.z > 0.0f) v = v * (s.left / stepLen);
      if (s.left <= 1e-3f && stepLen < 1e-4f) v = {};
    }
  }
  s.vel = v;
  s.next = s.pos + v * dt;
}

// ---- resolve: push apart what still overlaps -------------------------------------------------------

void NavigationSystem::Resolve() {
  for (const Pair& p : pairs_) {
    AgentState& a = state_[p.a];
    AgentState& b = state_[p.b];
    const float limit = a.radius + b.radius;
    float nx = a.next.x - b.next.x, nz = a.next.z - b.next.z;
    const float d2 = nx * nx + nz * nz;
    if (d2 >= limit * limit || limit <= 0.0f) continue;
    // Who gives way: a resting agent never; otherwise the higher priority number, or both halves.
    const bool aStill = a.mode == Mode::Still, bStill = b.mode == Mode::Still;
    float shareA = 0.5f, shareB = 0.5f;
    if (aStill || bStill) {
      shareA = aStill ? 0.0f : 1.0f;
      shareB = bStill ? 0.0f : 1.0f;
    } else if (a.priority != b.priority) {
      shareA = a.priority > b.priority ? 1.0f : 0.0f;
      shareB = 1.0f - shareA;
    }
    const float d = std::sqrt(d2);
    if (d < 1e-5f) {
      Apart(agentGrid_.items()[p.a].index, agentGrid_.items()[p.b].index, nx, nz);  // by agent, as in Separate
    } else {
      nx /= d;
      nz /= d;
    }
    const float overlap = limit - d;
    a.corr.x += nx * overlap * shareA;
    a.corr.z += nz * overlap * shareA;
    b.corr.x -= nx * overlap * shareB;
    b.corr.z -= nz * overlap * shareB;
  }
}

void NavigationSystem::PushOutOfObstacles(std::size_t i) {
  AgentState& s = state_[i];
  const void* self = s.self;
  ForObstaclesNear(s.next.x, s.next.z, [&](const ObstacleState& o) {
    const float ox = s.next.x - o.x, oz = s.next.z - o.z, reach = o.radius + s.radius;
    if (ox * ox + oz * oz >= reach * reach || o.owner == self) return;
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
  NavAgent* a = AgentAt(i);
  if (s.mode == Mode::Still) return;
  s.next += s.corr;
  PushOutOfObstacles(i);
  float y = s.surfaceY;
  if (!SurfaceHeight(surfaces_, s.next, y, a->tileHint_)) {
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

void NavigationSystem::Face(NavAgent* a, Vector3 vel, float dt) {
  const float speed = Len(vel.x, vel.z);
  if (speed < 1e-2f) return;
  const float tx = vel.x / speed, tz = vel.z / speed;
  Transform* t = a->transform();
  // The facing written last time is kept unless something else turned the
  // object. Under a parent the facing is read from the world rotation, again
  // only when its own or its parent's rotation changed.
  float fx = a->facingX_, fz = a->facingZ_;
  if (const Transform* parent = t->parent()) {
    const Quaternion above = parent->rotation();
    if (!SameBits(t->localRotation, a->readLocal_) || !SameBits(above, a->readAbove_)) {
      const Vector3 f = (above * t->localRotation) * Vector3::forward();  // t->forward()
      const float fl = Len(f.x, f.z);
      a->readX_ = fl > 1e-4f ? f.x / fl : 0.0f;
      a->readZ_ = fl > 1e-4f ? f.z / fl : 1.0f;
      a->readLocal_ = t->localRotation;
      a->readAbove_ = above;
    }
    fx = a->readX_;
    fz = a->readZ_;
  } else if (!(t->localRotation == a->facingRotation_)) {
    const Vector3 f = t->forward();
    const float fl = Len(f.x, f.z);
    fx = fl > 1e-4f ? f.x / fl : 0.0f;
    fz = fl > 1e-4f ? f.z / fl : 1.0f;
  }
  const float dot = fx * tx + fz * tz;
  if (dot > 0.99996f) return;  // already facing its way: the usual case in a steady chase
  // The most it may turn this step, as a cosine and sine (agents mostly share
  // one angular speed, so the last pair is usually still right).
  const float maxTurn = std::max(0.0f, a->angularSpeed) * Mathf::Deg2Rad * dt;
  if (maxTurn != turnAngle_) {
    turnAngle_ = maxTurn;
    turnCos_ = maxTurn < Mathf::PI ? platform::Mathf::Cos(maxTurn) : -1.0f;
    turnSin_ = maxTurn < Mathf::PI ? platform::Mathf::Sin(maxTurn) : 0.0f;
  }
  float hx = tx, hz = tz;  // the heading to face after this step
  if (dot < turnCos_) {
    // Too far round for one step: turn by the most allowed, clockwise (seen
    // from above) when the movement lies to the right.
    const float sn = fz * tx - fx * tz >= 0.0f ? turnSin_ : -turnSin_;
    hx = fx * turnCos_ + fz * sn;
    hz = -fx * sn + fz * turnCos_;
  }
  // Yaw-only rotation whose forward is (hx, 0, hz), by half-angle identities (no trigonometry).
  const float cosHalf = std::sqrt(std::max(0.0f, (1.0f + hz) * 0.5f));
  float sinHalf = std::sqrt(std::max(0.0f, (1.0f - hz) * 0.5f));
  if (hx < 0.0f) sinHalf = -sinHalf;
  t->SetRotation(Quaternion{0.0f, sinHalf, 0.0f, cosHalf});
  a->facingX_ = hx;
  a->facingZ_ = hz;
  a->facingRotation_ = t->localRotation;
}

}  // namespace platform
