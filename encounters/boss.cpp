// The boss encounter. Sections:
//   1. pools: Init, the projectile and wall pools, the boss's own pickups
//   2. arrival: Activate and the arena laid out over frames
//   3. the fight: turning, attack timer, fans and streams, summed numbers
//   4. damage and death
#include "encounters/boss.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "encounters/boss_spawn_point.h"
#include "encounters/chest.h"
#include "encounters/collectable_health.h"
#include "encounters/collectable_magnet.h"
#include "encounters/damageable.h"
#include "encounters/experience.h"
#include "encounters/hit_sources.h"
#include "encounters/spawn_manager.h"
#include "encounters/throwable.h"
#include "encounters/wall.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "session/ui_manager.h"
#include "session/vibration.h"
#include "world/damage_indicator.h"
#include "world/hit_effects.h"
#include "world/hit_flash.h"
#include "world/sound_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

// Without a GameManager the run counts as live, so an attack in progress is never held; Update is
// stricter and does nothing at all in that case.
bool RunLive() { return !GameManager::instance || GameManager::instance->UpdateCheck(false); }

// Erases the first match only and keeps the order of the rest; an item that is not in the list
// leaves it unchanged.
template <class T>
void Remove(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

const char* Boss::TypeName(Types t) {
  switch (t) {
    case Types::Boss1: return "Boss1";
  }
  return "";
}

// ---- 1. pools -------------------------------------------------------------------

void Boss::Init(BossTypeClass* typeClass_) {
  typeClass = typeClass_;
  // The player may not exist yet when the pools are built; Activate looks it up again if this
  // stays null.
  target = Player::scr ? Player::scr->tr : nullptr;
  health = baseHealth;
  gameObject()->SetActive(false);
  damageable = gameObject()->GetComponent<Damageable>();
  if (damageable) damageable->Init(this);
  CreatePool();
  CreateWallPool();
  GameManager* gm = GameManager::instance;
  World& w = *world();
  insChest = Chest::Build(w, tr, gm ? gm->chestTemplate : nullptr);
  insCollectableMagnet = CollectableMagnet::Build(w, tr, gm ? gm->collectableMagnetTemplate : nullptr);
  insCollectableHealth = CollectableHealth::Build(w, tr, gm ? gm->collectableHealthTemplate : nullptr);
  insChest->Init();
  insCollectableMagnet->Init();
  insCollectableHealth->Init();
}

void Boss::CreatePool() {
  GameManager* gm = GameManager::instance;
  // A negative poolCount would turn into a huge size_t here, so it is clamped to 0, and the loop
  // below then makes nothing.
  throwables.reserve(static_cast<std::size_t>(std::max(poolCount, 0)));
  pool_.reserve(throwables.capacity());
  for (int i = 0; i < poolCount; ++i) {
    insThrowable = Throwable::Build(*world(), tr, gm ? gm->throwableTemplate : nullptr);
    insThrowable->Init();
    throwables.push_back(insThrowable);
    // Both lists start out equal. pool_ keeps every projectile for the read-outs, while throwables
    // holds just those at rest.
    pool_.push_back(insThrowable);
  }
}

void Boss::CreateWallPool() {
  GameManager* gm = GameManager::instance;
  // Both arena shapes use exactly this many blocks: the square places 4 at each of `size` indices,
  // the ring places 1 at each of 4 x size. A size of 28 gives 112.
  const int count = 4 * std::max(size, 0);
  walls.reserve(static_cast<std::size_t>(count));
  // Reserves room beyond the walls standing now, so that PutAWall need not grow the shared list
  // while the arena is being laid out.
  if (gm) gm->activeWalls.reserve(gm->activeWalls.size() + static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    insWall = Wall::Build(*world(), tr, gm ? gm->wallTemplate : nullptr);
    insWall->gameObject()->SetActive(false);
    walls.push_back(insWall);
  }
}

// ---- 2. arrival -------------------------------------------------------------------

void Boss::Activate() {
  isDead = false;
  if (col) col->SetEnabled(false);  // not hittable until the arena stands
  // Holds Update back until ActivateRoutine has finished. No attack time builds up meanwhile, so
  // the first attack comes a full cooldown after the arena stands.
  arenaPlaced = false;
  if (body) body->SetActive(false);
  health = baseHealth;
  attackTimer = 0.0f;
  takenDamage = 0;
  damageTimer = 0.0f;
  GameManager* gm = GameManager::instance;
  if (gm) gm->aliveBosses.push_back(this);
  xp = Experience::Reserve(*world(), tr, xpValue);
  if (!target && Player::scr) target = Player::scr->tr;
  if (target) {
    const Vector3 to = target->position();
    // The player's position is taken at the boss's own height, so the boss turns about the
    // vertical axis without tilting.
    tr->LookAt(Vector3(to.x, tr->position().y, to.z));
  }
  gameObject()->SetActive(true);
  StartRoutine(ActivateRoutine());
}

Routine Boss::ActivateRoutine() {
  const Vector3 center = tr->position();
  if (BossSpawnPoint::scr) BossSpawnPoint::scr->Show(true, center, size, static_cast<int>(arenaType));
  if (UIManager::scr) UIManager::scr->ChangeBar(false);
  SoundManager::PlaySound(SoundType::BossArrives, 1.0f, 1.0f);
  if (GameManager* gm = GameManager::instance) {
    gm->ChangeCamera(GameManager::Cameras::Boss);
    gm->KillAliveEnemies(2);
  }
  const float half = static_cast<float>(size) * 0.5f;
  const float y = center.y;
  if (arenaType == ArenaTypes::Rectangle) {
    // Four sides at once, each walked from a corner, so every corner is covered once.
    for (int i = 0; i < size; ++i) {
      // With size 28 and half 14, index 0 places the corners (-14,-14), (-14,14), (14,14) and
      // (14,-14) relative to the centre. Index 27 ends the first side at z = 13, one unit short of
      // the corner that the second side began with.
      const float f = static_cast<float>(i);
      PutAWall(Vector3(center.x - half, y, center.z - half + f));
      PutAWall(Vector3(center.x - half + f, y, center.z + half));
      PutAWall(Vector3(center.x + half, y, center.z + half - f));
      PutAWall(Vector3(center.x + half - f, y, center.z - half));
      // For size 28 the yields follow indices 0, 8, 16 and 24; indices 25 to 27 then go down in
      // the frame where the closing wait begins.
      if (i % kBatch == 0) co_await NextFrame{};
    }
  } else if (arenaType == ArenaTypes::Circle) {
    const int count = 4 * size;
    float angle = 0.0f;
    for (int i = 0; i < count; ++i) {
      // Angle 0 points along +z and grows toward +x. With size 28 the step is 360 / 112, about 3.2
      // degrees, which puts the blocks about 0.79 units apart on a radius of 14.
      const float rad = angle * Mathf::Deg2Rad;
      PutAWall(Vector3(center.x + platform::Mathf::Sin(rad) * half, y, center.z + platform::Mathf::Cos(rad) * half));
      angle += 360.0f / static_cast<float>(count);
      if (i % kBatch == 0) co_await NextFrame{};
    }
    co_await NextFrame{};
  }
  co_await Seconds{0.25f};
  arenaPlaced = true;
  if (col) col->SetEnabled(true);
  if (body) body->SetActive(true);
  HitEffects::BossLanded(center, static_cast<float>(size));
  if (animator) animator->SetBool("Idle", true);
}

void Boss::PutAWall(Vector3 pos) {
  if (walls.empty()) return;  // a pool smaller than its arena leaves a gap
  curWall = walls.front();
  curWall->gameObject()->SetActive(true);
  curWall->tr->SetPosition(pos);
  curWall->tr->SetRotation(Quaternion::identity());
  GameManager* gm = GameManager::instance;
  // The block hangs under the shared walls parent instead of the boss, which keeps turning during
  // the fight.
  curWall->tr->SetParent(gm ? gm->walls : nullptr, true);
  if (gm) gm->activeWalls.push_back(curWall);
  // Leaves in `walls` just the blocks still to be placed, so the next call takes a fresh one.
  walls.erase(walls.begin());
}

// ---- 3. the fight --------------------------------------------------------------------

void Boss::Update() {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->UpdateCheck(false) || !arenaPlaced || isDead) return;
  const float dt = Time::deltaTime();
  dir = DirectionToPlayer();
  // A zero direction means no target or a player on the same spot; the boss then keeps its current
  // rotation, as there is nothing to look along.
  if (dir.sqrMagnitude() > 0.0f) {
    const Quaternion look = Quaternion::LookRotation(dir, Vector3::up());
    // Covers a share of the remaining turn each frame: at speed 3 and 1/60 s that is 5 percent.
    // The clamp keeps a frame longer than 1/3 s from overshooting the player.
    tr->SetRotation(Quaternion::Slerp(tr->rotation(), look, Mathf::Clamp01(dt * rotationSpeed)));
  }
  AttackChecker();
  DamageChecker();
}

Vector3 Boss::DirectionToPlayer() const {
  if (!target) return Vector3{};
  const Vector3 d = target->position() - tr->position();
  const float m = d.magnitude();
  // Very small distances give the zero vector, which avoids dividing by a length near zero.
  return m < 0.00001f ? Vector3{} : d / m;
}

void Boss::AttackChecker() {
  attackTimer += Time::deltaTime();
  if (attackTimer > cooldown) {
    // The timer restarts when an attack begins, not when it ends. A stream of 5 takes about 1.25
    // s, within the default cooldown of 2 s; a longer stream or a shorter cooldown can make two
    // attacks overlap.
    attackTimer = 0.0f;
    // 0 selects the fan and 1 the aimed stream.
    StartRoutine(AttackRoutine(Random::Range(0, 2)));
  }
}

// Only looks at the front projectile and leaves it in the list; taking it out is part of the
// throw.
Throwable* Boss::NextThrowable() { return throwables.empty() ? nullptr : throwables.front(); }

void Boss::ThrowAtPlayer(Vector3 direction) {
  throwDir = direction;
  insThrowable = NextThrowable();
  if (insThrowable) insThrowable->Throw(this, throwCenter, throwDir);
}

// Every shot takes the first projectile at rest; an empty pool ends the attack.
// A paused run (level-up offers, the chest) or a fallen player holds the
// attack where it is, so no shots pile up at the boss meanwhile.
Routine Boss::AttackRoutine(int attackType) {
  if (attackType == 0) {
    // Five bullets give a reach of 2, so i runs from -2 to 2 and the shots leave at -30, -15, 0,
    // 15 and 30 degrees from the player.
    const int reach = bulletCount / 2;
    for (int i = -reach; i <= reach; ++i) {
      while (!RunLive()) co_await NextFrame{};
      if (!NextThrowable()) co_return;
      // The aim is taken anew for each shot, so a fan spread over several frames follows a moving
      // player.
      ThrowAtPlayer(Quaternion::Euler(0.0f, static_cast<float>(i) * kFanStep, 0.0f) * DirectionToPlayer());
      // Checked again after the throw, so an attack that used the last projectile ends now and
      // does not resume with one that returns during the wait.
      if (!NextThrowable()) co_return;
      co_await NextFrame{};
    }
  } else if (attackType == 1) {
    for (int i = 0; i < bulletCount; ++i) {
      while (!RunLive()) co_await NextFrame{};
      if (!NextThrowable()) co_return;
      ThrowAtPlayer(DirectionToPlayer());
      if (!NextThrowable()) co_return;
      co_await Seconds{kStreamGap};
    }
  }
}

void Boss::DamageChecker() {
  damageTimer += Time::deltaTime();
  if (damageTimer <= kNumberInterval) return;
  // Restarts even when nothing is pending, so a hit waits for the rest of the running interval
  // before its number shows.
  damageTimer = 0.0f;
  if (takenDamage > 0) {
    if (DamageIndicator::scr) DamageIndicator::scr->Show(tr->position(), takenDamage, DamageIndicator::ColorType::Red);
    takenDamage = 0;
  }
}

// ---- 4. damage and death --------------------------------------------------------------

int Boss::GetDamage(int dmg, bool slow, bool knockBack) {
  // Several hits can land in one frame; those after the lethal one stop here, so Die and the kill
  // count run once per death by damage.
  if (isDead) return 0;
  const int total = HitSources::WithBonus(dmg, HitSources::DamageBonus());
  increasedDamage = total;
  health -= total;
  if (health <= 0) {
    // The lethal hit gets its own number at once, because Update stops for a dead boss and
    // DamageChecker would never show it. The position is read before Die changes the boss's state.
    const Vector3 at = tr->position();
    Die();
    if (DamageIndicator::scr) DamageIndicator::scr->Show(at, total, DamageIndicator::ColorType::Red);
  } else {
    takenDamage += total;  // shown summed by DamageChecker
  }
  if (hitFlash) hitFlash->Flash();
  // Dead bosses returned at the top, so this is true just for the hit that killed.
  if (isDead) SoundManager::PlaySound(SoundType::Explosion, 0.9f, 0.6f);
  // The whole boosted hit, even beyond the health that was left: a total of 25 against 10 health
  // returns 25.
  return total;
}

void Boss::Die() {
  // Set first, so that Update and further hits ignore the boss from here on.
  isDead = true;
  health = 0;
  if (BossSpawnPoint::scr) BossSpawnPoint::scr->Show(false);
  if (UIManager::scr) UIManager::scr->ChangeBar(true);
  GameManager* gm = GameManager::instance;
  if (gm) gm->DeactiveWalls();
  Vibration::Haptic(Vibration::HapticTypes::MediumImpact);
  if (gm) {
    Remove(gm->aliveBosses, this);
    gm->killCount += 1;
  }
  if (body) body->SetActive(false);
  char line[48];
  std::snprintf(line, sizeof line, "Boss killed at %.1f s", gm ? gm->gameTime : 0.0f);
  Log::Info(line);
  SpawnManager* spawner = SpawnManager::scr;
  const float finishAt = static_cast<float>(spawner ? spawner->finishAt : 900);
  // The comparison is strict: with a finish of 900, a death at 899.9 s drops the rewards and one
  // at 900.0 s does not.
  if (gm && gm->gameTime < finishAt) {
    StartRoutine(DieRoutine());
    // DieRoutine clears bossTime and hides the boss itself, so the lines below serve just the late
    // death.
    return;
  }
  // At or after the finish time: no drops, no gem, the boss view stays, and
  // the level is won when the clock reaches the finish plus two seconds.
  if (spawner) spawner->bossTime = false;
  gameObject()->SetActive(false);
}

Routine Boss::DieRoutine() {
  if (GameManager* gm = GameManager::instance) gm->ChangeCamera(GameManager::Cameras::Normal);
  if (insCollectableMagnet) insCollectableMagnet->Drop(true, true);
  if (insCollectableHealth) insCollectableHealth->Drop(true, true);
  if (insChest) insChest->Drop(true, true);
  if (xp) {
    xp->Drop();
    xp->Collect();  // the boss's gem flies straight to the player
  }
  if (SpawnManager* spawner = SpawnManager::scr) spawner->bossTime = false;
  gameObject()->SetActive(false);
  // The routine never waits, so its steps run in one go; this statement is what makes the function
  // a coroutine.
  co_return;
}

}  // namespace swarmfall
