#include "encounters/enemy.h"
#include "world/sound_manager.h"

#include <algorithm>

#include "encounters/damageable.h"
#include "encounters/experience.h"
#include "encounters/hit_sources.h"
#include "encounters/spawn_manager.h"
#include "platform/animation/animator.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/random/random.h"
#include "platform/render/visual.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "world/animation_popdown.h"
#include "world/damage_indicator.h"
#include "world/hit_effects.h"
#include "world/hit_flash.h"


using namespace platform;

namespace swarmfall {

namespace {

constexpr float kSteerDistance = 30.0f;  ///< units: closer than this the agent paths around obstacles

// The agent seam: switched on/off, on the surface, chasing a point.
void AgentOn(NavAgent* agent, bool on) {
  if (agent) agent->SetEnabled(on);
}

// Off the surface the enemy simply stands for the frame.
// SetDestination asks whether the agent is on the surface itself: that one
// look serves both (a refused destination off the surface keeps the old speed).
void AgentChase(NavAgent* agent, float speed, Vector3 destination) {
  if (!agent) return;
  const float was = agent->speed;
  agent->speed = speed;
  if (!agent->SetDestination(destination) && !agent->isOnNavMesh()) agent->speed = was;
}

// Erases the first match and keeps the order of the rest; an enemy that is not listed is ignored.
// Erasing invalidates iterators, so a loop over a live list that may kill must not hold one across
// the hit.
void Remove(std::vector<Enemy*>& list, Enemy* e) {
  auto it = std::find(list.begin(), list.end(), e);
  if (it != list.end()) list.erase(it);
}

}  // namespace

const char* Enemy::TypeName(Types t) {
  switch (t) {
    case Types::Enemy1: return "Enemy1";
    case Types::Enemy2: return "Enemy2";
    case Types::Enemy3: return "Enemy3";
    case Types::Enemy4: return "Enemy4";
    case Types::Enemy5: return "Enemy5";
  }
  return "";
}

void Enemy::Init(EnemyTypeClass* typeClass_) {
  typeClass = typeClass_;
  target = Player::scr ? Player::scr->tr : nullptr;
  health = baseHealth;
  slowRate = 1.0f;
  gameObject()->SetActive(false);
  damageable = gameObject()->GetComponent<Damageable>();
  if (damageable) damageable->Init(this);
  animatorSlow = 3.0f;
}

void Enemy::Activate() {
  isDead = false;
  health = baseHealth;
  AgentOn(agent, true);
  if (col) col->SetEnabled(true);
  if (animator) animator->SetBool("Dead", false);
  // The shrink-away leaves the body at nothing; every life starts full size.
  tr->localScale = Vector3::one();
  if (!target && Player::scr) target = Player::scr->tr;

  GameManager* gm = GameManager::instance;
  if (gm) gm->aliveEnemies.push_back(this);
  ReserveGem();

  if (target) {
    const Vector3 to = target->position();
    tr->LookAt(Vector3(to.x, tr->position().y, to.z));
  }
  if (animator) animator->SetSpeed(moveSpeed / animatorSlow);
  attackTimer = attackSpeed;  // the first strike lands on the first frame in reach
  gameObject()->SetActive(true);
}

void Enemy::ReserveGem() {
  if (GameManager::instance) xp = Experience::Reserve(*world(), tr, xpValue);
}

void Enemy::Update() {
  GameManager* gm = GameManager::instance;
  if (isDead || !gm || !gm->UpdateCheck(false)) return;
  Move();
  SlowDownChecker();
  AttackChecker();
}

void Enemy::Move() {
  chaseDistance_ = -1.0f;
  if (animator) animator->SetBool("Idle", inAttackRange);
  if (!target) return;
  const Vector3 goal = target->position();
  const Vector3 here = tr->position();
  const float d = Vector3::Distance(here, goal);
  const float speed = moveSpeed / slowRate;
  if (d < kSteerDistance) {
    if (!comps) {
      AgentOn(agent, true);
      comps = true;
    }
    AgentChase(agent, speed, goal);
    chaseDistance_ = d;  // the agent moves the body later, in the navigation step
    return;
  }
  if (comps) {
    AgentOn(agent, false);
    comps = false;
  }
  // Far from the player the body slides straight in, facing unchanged.
  const Vector3 delta = goal - here;
  const float m = delta.magnitude();
  dir = m < 0.00001f ? Vector3{} : delta / m;
  tr->SetPosition(here + dir * (speed * Time::deltaTime()));
}

void Enemy::SlowDownChecker() {
  if (!slowDown) return;
  slownDownTimer += Time::deltaTime();
  if (slownDownTimerTarget < slownDownTimer) {
    slownDownTimer = 0.0f;
    slownDownTimerTarget = 0.0f;
    slowRate = 1.0f;
    slowDown = false;
  }
}

void Enemy::AttackChecker() {
  if (!target) return;
  dist = chaseDistance_ >= 0.0f ? chaseDistance_ : Vector3::Distance(tr->position(), target->position());
  chaseDistance_ = -1.0f;
  inAttackRange = dist < attackRange;
  attackTimer += Time::deltaTime();  // out of reach too: the timer is never reset by leaving
  if (inAttackRange && attackTimer > attackSpeed) {
    attackTimer = 0.0f;
    Attack();
  }
}

void Enemy::Attack() {
  if (Player::scr) Player::scr->GetDamage(damage);
}

int Enemy::GetDamage(int dmg, bool slow) {
  if (isDead) return 0;
  if (slow) {
    slowDown = true;
    // Slowed hits extend the total instead of restarting it: two hits 0.1 s apart give 0.5 s
    // counted from the first. The divisor stays at 2, so repeated slows last longer but do not get
    // stronger.
    slownDownTimerTarget += 0.25f;
    slowRate = 2.0f;
  }
  const int total = HitSources::WithBonus(dmg, HitSources::DamageBonus());
  increasedDamage = total;
  health -= total;
  if (DamageIndicator::scr) DamageIndicator::scr->Show(tr->position(), total, DamageIndicator::ColorType::Red);
  if (health <= 0) Die();
  // The blow comes from the player's side: the look is thrown away from it.
  if (hitFlash) hitFlash->Kick(target ? tr->position() - target->position() : Vector3{});
  // The full hit, not the health that was left: 15 against 10 health returns 15, although Die has
  // put health at 0.
  return total;
}

void Enemy::Die(bool playersKill) {
  if (isDead) return;  // the kill-all routine and a last hit may meet in one frame
  isDead = true;
  health = 0;
  AgentOn(agent, false);
  if (damageable) damageable->Die();
  if (typeClass) Remove(typeClass->activeEnemies, this);
  if (GameManager* gm = GameManager::instance) {
    Remove(gm->aliveEnemies, this);
    if (playersKill) gm->killCount += 1;
    else gm->killedByBoss += 1;
  }
  if (xp) xp->Drop();
  if (animator) {
    animator->SetFloat("DeadBlend", static_cast<float>(Random::LooksRange(0, 6)));
    animator->SetBool("Dead", true);
  }
  if (col) col->SetEnabled(false);
  SoundManager::PlaySound(SoundType::Pop, 0.45f, 1.0f);
  HitEffects::EnemyDown(tr->position(), hitFlash && hitFlash->visual ? hitFlash->visual->color : Color::white());
  Invoke("Invoke1", 2.0f, [this] { Invoke1(); });
}

void Enemy::Invoke1() {
  if (animationPopDown) animationPopDown->StartPopdown();
  Invoke("Invoke2", 1.0f, [this] { Invoke2(); });
}

void Enemy::Invoke2() {
  // Die gets past its guard once per life, so the enemy enters the free list once; a second entry
  // would let two spawns share one body.
  if (typeClass) typeClass->availableEnemies.push_back(this);
  gameObject()->SetActive(false);
}

// With effectAnimator the animation freezes where it is; without it the animator keeps running in
// the idle pose, and Move rewrites Idle on its next update.
void Enemy::Pause(bool b, bool effectAnimator) {
  if (animator) {
    if (effectAnimator) {
      animator->SetEnabled(!b);
    } else {
      animator->SetEnabled(true);
      animator->SetBool("Idle", true);
    }
  }
  AgentOn(agent, !b);
}

}  // namespace swarmfall
