#pragma once
// One member of the horde: a pooled character that chases the player (steered
// by its navigation agent within 30 units, sliding straight beyond), strikes
// it at a fixed interval while in reach, takes hits through its Damageable,
// and on death drops its reserved gem, plays a death pose, shrinks away and
// returns to its pool three seconds later.
//
// Life: pooled (hidden, in typeClass->availableEnemies) -> Activate -> alive
// (in activeEnemies and GameManager::aliveEnemies) -> Die -> dying 2 s ->
// shrinking 1 s -> pooled. Slow state, `comps` and `inAttackRange` carry over
// between lives.
#include <cstdint>

#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {
class Transform;
class Collider;
class NavAgent;
class Animator;
}  // namespace platform

namespace swarmfall {

class Damageable;
class EnemyTypeClass;  // SpawnManager::EnemyTypeClass
class Experience;
class HitFlash;
class AnimationPopdown;

class Enemy : public platform::Component {
 public:
  enum class Types : std::int32_t { Enemy1 = 0, Enemy2 = 1, Enemy3 = 2, Enemy4 = 3, Enemy5 = 4 };
  static constexpr int kTypeCount = 5;
  static const char* TypeName(Types t);  ///< "Enemy1" ... "Enemy5", also the template's resource name

  // Set on the template.
  Types type = Types::Enemy1;
  platform::Transform* tr = nullptr;
  platform::Collider* col = nullptr;           ///< the volume weapons hit
  platform::NavAgent* agent = nullptr;
  platform::Animator* animator = nullptr;      ///< bools "Idle", "Dead"; float "DeadBlend"
  HitFlash* hitFlash = nullptr;                ///< flashed on every hit
  AnimationPopdown* animationPopDown = nullptr;  ///< the shrink-away before the body hides
  int baseHealth = 10;        ///< health at activation
  int damage = 1;             ///< one strike on the player
  float attackSpeed = 1.0f;   ///< s between strikes (an interval)
  float xpValue = 1.0f;       ///< value of the gem it drops

 private:
  int health = 0;

 public:
  float moveSpeed = 3.0f;      ///< units/s
  float rotationSpeed = 0.0f;  ///< kept with the template; the chase does not read it
  float attackRange = 1.5f;    ///< units; in reach when strictly closer
  EnemyTypeClass* typeClass = nullptr;  ///< the pools this enemy belongs to

 private:
  Damageable* damageable = nullptr;
  bool isDead = false;
  float slowRate = 1.0f;        ///< speed divisor; 1 = normal
  float animatorSlow = 3.0f;    ///< move speed / this = animation playback speed
  Experience* xp = nullptr;     ///< the gem reserved for this life
  platform::Transform* target = nullptr;  ///< the player's transform
  platform::Vector3 dir{};      ///< unit direction of the last straight move
  float dist = 0.0f;            ///< distance to the player at the last attack check
  bool inAttackRange = false;
  bool comps = false;           ///< the chase has switched the agent on (see Move)
  bool slowDown = false;
  float slownDownTimer = 0.0f;        ///< s the running slow has lasted
  float slownDownTimerTarget = 0.0f;  ///< s the running slow lasts in total
  float attackTimer = 0.0f;           ///< s since the last strike
  int increasedDamage = 0;            ///< the last hit after the damage bonus

 public:
  void Init(EnemyTypeClass* typeClass);
  void Activate();
  // Only through Damageable::GetDamage. Returns the health the hit took
  // (after the damage bonus); 0 when the enemy was already dead.
  int GetDamage(int dmg, bool slow);
  void Die(bool playersKill = true);  ///< a boss's landing wipes the horde: not the player's kills
  void Pause(bool b, bool effectAnimator);
  void Move();
  void SlowDownChecker();
  void AttackChecker();
  void Attack();
  void Invoke1();  ///< 2 s after death: start shrinking
  void Invoke2();  ///< 1 s later: back to the pool

  void Update() override;

 private:
  void ReserveGem();
  float chaseDistance_ = -1.0f;  ///< to the target, as Move measured it with the body left in place; < 0 none

 public:
  // Read-outs for the HUD, tests and reports.
  int currentHealth() const { return health; }
  bool dead() const { return isDead; }
  Experience* reservedGem() const { return xp; }
  Damageable* damageableComponent() const { return damageable; }
  bool agentSteering() const { return comps; }
  int lastHit() const { return increasedDamage; }
  float attackTimerValue() const { return attackTimer; }
};

}  // namespace swarmfall
