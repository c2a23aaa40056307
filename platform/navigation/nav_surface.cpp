/*
 * Keeps the list of tiles and answers height and nearest-point queries on it. Every edit ends in
 * Changed, which rebuilds the half sizes and bounds that the queries read and raises the version
 * that outdates the remembered ClosestPoint answer. Queries are const but still update the mutable
 * hint and that answer.
 */
#include "platform/navigation/nav_surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/navigation/navigation_system.h"
#include "platform/scene/world.h"

namespace platform {

// The position of a tile in this list is the index that UpdateTile and SetWalkable take later.
void NavSurface::Build(const std::vector<Tile>& tiles) {
  tiles_ = tiles;
  built_ = true;
  Changed();
}

void NavSurface::Build(Vector3 center, float sizeX, float sizeZ) {
  tiles_.clear();
  tiles_.push_back({center, sizeX, sizeZ, true});
  built_ = true;
  Changed();
}

// An index out of range is ignored and leaves the version as it was.
void NavSurface::UpdateTile(int index, Vector3 center) {
  if (index < 0 || index >= tileCount()) return;
  tiles_[static_cast<std::size_t>(index)].center = center;
  Changed();
}

void NavSurface::SetWalkable(int index, bool walkable) {
  if (index < 0 || index >= tileCount()) return;
  tiles_[static_cast<std::size_t>(index)].walkable = walkable;
  Changed();
}

void NavSurface::Changed() {
  ++version_;
  halves_.resize(tiles_.size());
  for (std::size_t k = 0; k < tiles_.size(); ++k) {
    const Tile& t = tiles_[k];
    // A distance is never below 0, so the -1 makes Over fail for this tile without a separate
    // walkable test.
    halves_[k] = t.walkable ? Vector3{std::fabs(t.sizeX) * 0.5f, 0, std::fabs(t.sizeZ) * 0.5f} : Vector3{-1, 0, -1};
  }
  bool first = true;
  for (const Tile& t : tiles_) {
    if (!t.walkable) continue;
    // A 20 by 10 tile centred on the origin spans x -10..10 and z -5..5. HeightAt checks only x
    // and z against the bounds, so a later change of heightTolerance needs no call to Changed.
    const Vector3 h{std::fabs(t.sizeX) * 0.5f, heightTolerance, std::fabs(t.sizeZ) * 0.5f};
    if (first) {
      boundsMin_ = t.center - h;
      boundsMax_ = t.center + h;
      first = false;
    } else {
      boundsMin_ = {std::min(boundsMin_.x, t.center.x - h.x), std::min(boundsMin_.y, t.center.y - h.y),
                    std::min(boundsMin_.z, t.center.z - h.z)};
      boundsMax_ = {std::max(boundsMax_.x, t.center.x + h.x), std::max(boundsMax_.y, t.center.y + h.y),
                    std::max(boundsMax_.z, t.center.z + h.z)};
    }
  }
  if (first) boundsMin_ = boundsMax_ = Vector3{};
}

bool NavSurface::HeightOnAnyTile(Vector3 p, float& y, std::size_t& hint) const {
  // Where tiles overlap, the lowest index wins. A miss leaves hint and y untouched.
  for (std::size_t k = 0; k < tiles_.size(); ++k) {
    if (!Over(k, p)) continue;
    hint = k;
    y = tiles_[k].center.y;
    return true;
  }
  return false;
}

bool NavSurface::IsOnSurface(Vector3 p) const {
  float y;
  return HeightAt(p, y);
}

bool NavSurface::ClosestPoint(Vector3 p, Vector3& out, std::size_t& hint) const {
  // The same question as last time (bit for bit, the surface unchanged) has the same answer.
  ClosestAsked& last = lastClosest_;
  auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // The incoming hint is part of the key because it decides which of two overlapping tiles
  // answers. The tolerance is too, since it is a public field that can change without a new
  // version.
  if (last.valid && last.version == version_ && last.hintIn == hint && same(last.p.x, p.x) && same(last.p.y, p.y) &&
      same(last.p.z, p.z) && same(last.heightTolerance, heightTolerance)) {
    hint = last.hintOut;
    if (last.found) out = last.out;
    return last.found;
  }
  last.p = p;
  // Must be stored before the search below, which may overwrite hint.
  last.hintIn = hint;
  last.heightTolerance = heightTolerance;
  last.version = version_;
  last.found = ClosestPointAnew(p, last.out, hint);
  last.hintOut = hint;
  last.valid = true;
  if (last.found) out = last.out;
  return last.found;
}

bool NavSurface::ClosestPointAnew(Vector3 p, Vector3& out, std::size_t& hint) const {
  // The usual case: the point is already over the surface.
  float y;
  if (HeightAt(p, y, hint)) {
    out = {p.x, y, p.z};
    return true;
  }
  bool found = false;
  float best = 0.0f;
  // Also reached by a point above a tile but beyond the tolerance: (3, 5, 0) over a tile at height
  // 0 with tolerance 2 yields (3, 0, 0). Distance includes height, ties go to the earlier tile,
  // and hint stays as it was.
  for (const Tile& t : tiles_) {
    if (!t.walkable) continue;
    const float hx = std::fabs(t.sizeX) * 0.5f, hz = std::fabs(t.sizeZ) * 0.5f;
    const Vector3 q{std::clamp(p.x, t.center.x - hx, t.center.x + hx), t.center.y,
                    std::clamp(p.z, t.center.z - hz, t.center.z + hz)};
    const float d = (q - p).sqrMagnitude();
    if (!found || d < best) {
      found = true;
      best = d;
      out = q;
    }
  }
  return found && built_;
}

void NavSurface::OnEnable() {
  // Register sets system_, so a second enable does not list the surface twice.
  if (system_) return;
  if (NavigationSystem* ns = world()->GetSystem<NavigationSystem>()) ns->Register(this);
}

void NavSurface::OnDisable() {
  if (system_) system_->Unregister(this);
}

}  // namespace platform
