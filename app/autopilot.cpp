#include "app/autopilot.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "encounters/boss.h"
#include "encounters/chest.h"
#include "encounters/collectable_bomb.h"
#include "encounters/collectable_health.h"
#include "encounters/collectable_magnet.h"
#include "encounters/crate.h"
#include "encounters/enemy.h"
#include "encounters/experience.h"
#include "encounters/spawn_manager.h"
#include "encounters/throwable.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "progression/upgrade_button.h"
#include "progression/upgrades.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/screen.h"
#include "session/game_manager.h"
#include "session/player.h"

using namespace platform;

namespace swarmfall {

namespace {
constexpr float kDangerRadius = 9.0f;   ///< enemies closer than this push the pilot away
constexpr float kGemRadius = 30.0f;     ///< gems within this pull the pilot in
constexpr float kPickupRadius = 45.0f;  ///< pickups within this pull harder than gems
constexpr float kCrateRadius = 36.0f;   ///< whole crates within this are worth breaking
constexpr float kWallMargin = 3.0f;     ///< units kept between the pilot and an arena's blocks
constexpr float kStandOff = 7.0f;       ///< farther from the boss than this: close in
constexpr float kTooClose = 1.8f;       ///< nearer than this: back off
constexpr float kAimMargin = 1.6f;      ///< units either side of the boss's middle a straight throw still hits
constexpr float kDodgeHorizon = 1.0f;   ///< s ahead a projectile's path is looked at
constexpr float kDodgeMiss = 1.3f;     ///< units: a path passing nearer than this is dodged
constexpr float kReadSeconds = 0.25f;   ///< a player reads the cards this long past the panel's grace

bool Showing(const platform::GameObject* o) { return o && o->activeSelf(); }

// How much a player wants the card as it shows: evolution, owned weapon, new
// weapon, owned module, new module, the heal; one who wants modules first
// takes those (owned, then new) before all the rest.
int Appeal(const UpgradeButton& b, bool modulesFirst) {
  const bool isNew = Showing(b.newText);
  if (Showing(b.moduleTop) && modulesFirst) return isNew ? 7 : 8;
  if (Showing(b.evoTop)) return 6;
  if (Showing(b.weaponTop)) return isNew ? 4 : 5;
  if (Showing(b.moduleTop)) return isNew ? 2 : 3;
  return 1;
}

// Where the virtual finger rests: low on the screen, clear of the panels' controls.
Vector2 FingerSpot() { return {Screen::width() * 0.5f, Screen::height() * 0.18f}; }

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// Calls f for every pickup and chest lying in the level.
template <class F>
void ForEachLyingPickup(F&& f) {
  SpawnManager* s = SpawnManager::scr;
  if (!s) return;
  for (const BossTypeClass& entry : s->bossTypes) {
    if (!entry.b) continue;
    for (Collectable* c : {static_cast<Collectable*>(entry.b->magnet()), static_cast<Collectable*>(entry.b->healthPickup()),
                           static_cast<Collectable*>(entry.b->chest())})
      if (c && c->lying()) f(*c);
  }
  auto crates = [&f](const std::vector<Crate*>& list) {
    for (Crate* crate : list)
      for (Collectable* c : {static_cast<Collectable*>(crate->magnet()), static_cast<Collectable*>(crate->healthPickup()),
                             static_cast<Collectable*>(crate->bomb())})
        if (c && c->lying()) f(*c);
  };
  crates(s->crateClass.activeCrates);
  crates(s->crateClass.availableCrates);
}

// The unit vector toward the nearest of `points` within `reach` (zero: none); `best` shrinks to its distance.
template <class List, class Pos>
Vector3 Nearest(Vector3 self, const List& points, Pos pos, float& best) {
  Vector3 pull{};
  for (const auto& p : points) {
    const Vector3 d = Flat(pos(p) - self);
    const float dist = d.magnitude();
    if (dist < best && dist > 1e-3f) {
      best = dist;
      pull = d / dist;
    }
  }
  return pull;
}

// Away from the blocks: grows as the pilot comes within the margin of them.
Vector3 WallPush(Vector3 self, const Boss& boss) {
  const Vector3 d = Flat(self - boss.tr->position());
  const float safe = static_cast<float>(boss.size) * 0.5f - kWallMargin;
  Vector3 push{};
  if (boss.arenaType == Boss::ArenaTypes::Circle) {
    const float r = d.magnitude();
    if (r > safe && r > 1e-3f) push = d * (-(r - safe) / r);
  } else {
    if (std::fabs(d.x) > safe) push.x = -(std::fabs(d.x) - safe) * (d.x > 0 ? 1.0f : -1.0f);
    if (std::fabs(d.z) > safe) push.z = -(std::fabs(d.z) - safe) * (d.z > 0 ? 1.0f : -1.0f);
  }
  return push;
}

bool InsideArena(Vector3 p, const Boss& boss) {
  const Vector3 d = Flat(p - boss.tr->position());
  const float safe = static_cast<float>(boss.size) * 0.5f - kWallMargin;
  if (boss.arenaType == Boss::ArenaTypes::Circle) return d.magnitude() < safe;
  return std::fabs(d.x) < safe && std::fabs(d.z) < safe;
}

// Sideways out of the path of every projectile that would pass close soon.
Vector3 Dodge(Vector3 self) {
  SpawnManager* s = SpawnManager::scr;
  Vector3 dodge{};
  if (!s) return dodge;
  for (const BossTypeClass& entry : s->bossTypes) {
    if (!entry.b) continue;
    for (const Throwable* t : entry.b->projectiles()) {
      if (!t->thrown()) continue;
      const Vector3 v = Flat(t->tr->forward()) * entry.b->bulletSpeed;
      const Vector3 r = Flat(self - t->tr->position());
      const float vv = v.sqrMagnitude();
      if (vv < 1e-4f) continue;
      const float tc = Vector3::Dot(r, v) / vv;  // s until the path is nearest
      if (tc < 0.0f || tc > kDodgeHorizon) continue;
      Vector3 miss = r - v * tc;
      float m = miss.magnitude();
      if (m >= kDodgeMiss) continue;
      if (m < 1e-3f) {
        miss = Vector3(-v.z, 0, v.x);  // dead on: either side will do
        m = miss.magnitude();
      }
      dodge += miss * ((kDodgeMiss - m) / kDodgeMiss * (1.0f - tc / kDodgeHorizon) * 4.0f / m);
    }
  }
  return dodge;
}

// Away from the enemies closing in, the nearer the harder.
Vector3 EnemyPush(Vector3 self) {
  GameManager* gm = GameManager::instance;
  Vector3 push{};
  if (!gm) return push;
  for (Enemy* e : gm->aliveEnemies) {
    const Vector3 d = Flat(self - e->tr->position());
    const float dist = d.magnitude();
    if (dist < 1e-3f || dist > kDangerRadius) continue;
    const float w = (kDangerRadius - dist) / kDangerRadius;
    push += d * (w * w / dist) * 3.0f;
  }
  return push;
}

}  // namespace

Vector3 Autopilot::ArenaSteer(Vector3 self, const Boss& boss) const {
  // The horde dies two a frame as the arena goes up: keep clear of it meanwhile.
  const Vector3 v = WallPush(self, boss) * 2.0f + Dodge(self) + EnemyPush(self);
  if (v.sqrMagnitude() > 0.04f) return v;
  // What the boss left behind, once it is down, or anything lying in the arena.
  float best = kPickupRadius;
  Vector3 pull{};
  ForEachLyingPickup([&](Collectable& c) {
    const Vector3 p = c.tr->position();
    if (!InsideArena(p, boss)) return;
    const float dist = Flat(p - self).magnitude();
    if (dist < best && dist > 1e-3f) {
      best = dist;
      pull = Flat(p - self) / dist;
    }
  });
  if (pull.sqrMagnitude() > 0.0f) return pull;
  // Close in facing the boss, then hold still while the weapons fire at it.
  const Vector3 to = Flat(boss.tr->position() - self);
  const float dist = to.magnitude();
  if (dist < 1e-3f) return {};
  const Vector3 dir = to / dist;
  if (dist < kTooClose) return Vector3(-dir.z, 0, dir.x) - dir * 0.5f;  // round and out
  if (dist > kStandOff) return dir;
  const Player* p = Player::scr;
  const Vector3 facing = p && p->tr ? Flat(p->tr->forward()).normalized() : dir;
  if (Vector3::Dot(facing, dir) >= dist / std::sqrt(dist * dist + kAimMargin * kAimMargin)) return {};
  return dir * 0.45f;  // a slow step toward it turns the character to face it
}

Vector3 Autopilot::HordeSteer(Vector3 self) const {
  GameManager* gm = GameManager::instance;
  const Vector3 push = EnemyPush(self) + Dodge(self);
  if (push.sqrMagnitude() >= 0.5f || !gm) return push;
  // Pickups first (they count for more than a gem), then gems, then crates to break.
  float best = kPickupRadius;
  Vector3 pull{};
  ForEachLyingPickup([&](Collectable& c) {
    const Vector3 d = Flat(c.tr->position() - self);
    const float dist = d.magnitude();
    if (dist < best && dist > 1e-3f) {
      best = dist;
      pull = d / dist;
    }
  });
  if (pull.sqrMagnitude() == 0.0f) {
    best = kGemRadius;
    pull = NearestGem(self, best);
  }
  if (pull.sqrMagnitude() == 0.0f && SpawnManager::scr) {
    best = kCrateRadius;
    pull = Nearest(self, SpawnManager::scr->crateClass.activeCrates, [](const Crate* c) { return c->tr->position(); },
                   best);
  }
  return push + pull;
}

// The lying gems' grid is asked in growing squares round the pilot: once the
// nearest gem in a square is no farther than the square's half width, no gem
// outside it can be nearer. A late level leaves thousands of gems lying
// about; the pilot looks at the few near it. While a magnet's collect-all
// runs, the gems waiting their turn still lie in the list: then the list.
Vector3 Autopilot::NearestGem(Vector3 self, float& best) const {
  const GameManager* gm = GameManager::instance;
  if (!gm) return {};
  if (gm->collectingAll())
    return Nearest(self, gm->activeXPList, [](const Experience* g) { return g->tr->position(); }, best);
  constexpr float kSquares[] = {4.0f, 8.0f, 16.0f, kGemRadius};
  Vector3 pull{};
  for (float half : kSquares) {
    gm->activeXPGrid.ForEachIn(self.x - half, self.z - half, self.x + half, self.z + half,
                               [&](const Experience*, float x, float z) {
                                 const Vector3 d{x - self.x, 0.0f, z - self.z};
                                 const float dist = d.magnitude();
                                 if (dist < best && dist > 1e-3f) {
                                   best = dist;
                                   pull = d / dist;
                                 }
                               });
    if (best <= half) break;
  }
  return pull;
}

Vector2 Autopilot::Steer(Vector3 self) const {
  GameManager* gm = GameManager::instance;
  const Boss* boss = gm && !gm->aliveBosses.empty() ? gm->aliveBosses.front() : nullptr;
  Vector3 v = boss ? ArenaSteer(self, *boss) : HordeSteer(self);
  const float m = v.magnitude();
  if (boss) {
    // In the arena a short vector means a slow step or holding still.
    if (m > 1.0f) v = v / m;
    return {v.x, v.z};
  }
  if (m < 1e-2f) v = {platform::Mathf::Cos(wander_), 0, platform::Mathf::Sin(wander_)};
  const Vector3 n = v.normalized();
  return {n.x, n.z};
}

int Autopilot::ChooseOffer(const Upgrades& panel) { return ChooseOffer(panel, PilotPick::Weapons, 0); }

int Autopilot::ChooseOffer(const Upgrades& panel, PilotPick rule, std::uint64_t roll) {
  int shown[3] = {};
  int count = 0;
  const int cards = panel.upgradeCount > 0 ? panel.upgradeCount : 1;  // 0: the heal on card 0
  for (int i = 0; i < cards && i < static_cast<int>(panel.buttons.size()) && count < 3; ++i) {
    const UpgradeButton* b = panel.buttons[static_cast<std::size_t>(i)];
    if (b && Showing(b->go)) shown[count++] = i;
  }
  if (count == 0) return -1;
  if (rule == PilotPick::First) return shown[0];
  if (rule == PilotPick::Random) return shown[roll % static_cast<std::uint64_t>(count)];
  int best = -1, bestAppeal = 0;
  for (int k = 0; k < count; ++k) {
    const int a = Appeal(*panel.buttons[static_cast<std::size_t>(shown[k])], rule == PilotPick::Modules);
    if (a > bestAppeal) best = shown[k], bestAppeal = a;
  }
  return best;
}

// Three frames: lift the steering finger, press on the card, release on it.
void Autopilot::TapOffer(const Upgrades& panel) {
  if (tapPhase_ == 0) {
    if (panel.openSeconds() < Upgrades::kInputGrace + kReadSeconds) return;
    const int pick = ChooseOffer(panel, pick_, dice_.Next());
    if (pick < 0) return;
    const UpgradeButton* b = panel.buttons[static_cast<std::size_t>(pick)];
    auto* rect = b->go->GetComponent<UIRect>();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return;
    tapAt_ = rect->CanvasRect().center() * canvas->scaleFactor;
    tapPhase_ = 1;
  }
  if (tapPhase_ == 1) {
    Input::SetPointer(false, Input::pointerPosition());
    held_ = false;
    tapPhase_ = 2;
  } else if (tapPhase_ == 2) {
    Input::SetPointer(true, tapAt_);
    tapPhase_ = 3;
  } else {
    Input::SetPointer(false, tapAt_);
    tapPhase_ = 0;
  }
}

void Autopilot::Feed(World& world) {
  GameManager* gm = GameManager::instance;
  Player* p = Player::scr;
  if (Upgrades* panel = Upgrades::scr; panel && (panel->isOpen() || tapPhase_ != 0)) {
    Input::SetJoystick({});
    TapOffer(*panel);
    return;
  }
  if (!gm || !p || !gm->UpdateCheck(false)) {
    Input::SetJoystick({});
    return;
  }
  if (player_ == PilotPlayer::Still) {
    Input::SetJoystick({});
    return;
  }
  wander_ += Time::unscaledDeltaTime() * 0.35f;
  // A finger must go down while the run is on for the character to move.
  if (!p->canMove) {
    Input::SetPointer(!held_, FingerSpot());
    held_ = !held_;
  }
  const Vector2 steer = Steer(p->tr->position());
  Input::SetJoystick(player_ == PilotPlayer::Casual ? hand_.Move(steer, Time::deltaTime()) : steer);
}

}  // namespace swarmfall
