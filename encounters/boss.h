#pragma once
// A boss. At its time on the level's timetable the spawn director places it
// ten units ahead of the player and activates it: it kills the living horde,
// switches to the boss camera and the boss health bar, fences itself and the
// player in with a square or ring arena of wall blocks laid out over a few
// frames, then stands in the middle turning toward the player and, every
// `cooldown` seconds, throws a fan or an aimed stream of bouncing projectiles.
// Its death removes the arena, restores the camera and the bar, drops its
// magnet, health pickup and chest beside it and sends its gem straight to the
// player; a boss that dies at or after the finish time drops nothing.
//
// Life: pooled at level start (hidden) -> Activate -> building the arena
// (arenaPlaced false, body hidden, collider off) -> fighting -> Die -> hidden
// for the rest of the level.
//
// Arena batches (one index in the first frame, then eight a frame):
//   frame | square (4 blocks an index) | ring (1 block an index)
//   1     | index 0                    | index 0
//   2     | indices 1..8               | indices 1..8
//   k     | indices 8k-15 .. 8k-8      | ...  then one more frame after the ring
// and then 0.25 s before the fight begins.
#include <cstdint>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace platform {
class Transform;
class Collider;
class GameObject;
class Animator;
}  // namespace platform

namespace swarmfall {

class Damageable;
class Experience;
class Throwable;
class Wall;
class Chest;
class CollectableMagnet;
class CollectableHealth;
class HitFlash;
class BossTypeClass;  // SpawnManager::BossTypeClass

class Boss : public platform::Component {
 public:
  enum class Types : std::int32_t { Boss1 = 0 };
  enum class ArenaTypes : std::int32_t { Rectangle = 0, Circle = 1 };
  static const char* TypeName(Types t);  ///< "Boss1", also the template's resource name

  // Set on the template.
  Types type = Types::Boss1;
  ArenaTypes arenaType = ArenaTypes::Rectangle;
  platform::Transform* tr = nullptr;
  platform::Collider* col = nullptr;         ///< the volume weapons hit; off until the arena stands
  platform::GameObject* body = nullptr;      ///< the visible body
  platform::Animator* animator = nullptr;    ///< bool "Idle" set when the fight starts
  HitFlash* hitFlash = nullptr;
  int baseHealth = 1000;
  int damage = 10;           ///< to the player, one projectile contact
  int wallDamage = 5;        ///< to the player, per wall-contact tick (0.2 s)
  float cooldown = 2.0f;     ///< s between attacks
  float xpValue = 10.0f;     ///< value of its gem
  int health = 0;            ///< current health (the boss bar reads it)
  float moveSpeed = 0.0f;    ///< kept with the template; the boss stands still
  float rotationSpeed = 3.0f;  ///< turn toward the player: interpolation factor per s
  int bulletCount = 5;       ///< projectiles per attack
  float bulletSpeed = 8.0f;  ///< units/s
  float bulletLifeTime = 4.0f;  ///< s a projectile flies
  platform::Vector3 throwCenter{0, 1, 1};  ///< launch point in the boss's space
  int poolCount = 20;        ///< projectiles made for this boss
  std::vector<Throwable*> throwables;  ///< projectiles at rest (a thrown one leaves and comes back)
  int size = 28;             ///< arena size, units: side of the square, diameter of the ring
  std::vector<Wall*> walls;  ///< wall blocks not yet placed; 4 x size at start
  BossTypeClass* typeClass = nullptr;  ///< its entry in the level's timetable

 private:
  Damageable* damageable = nullptr;
  bool isDead = false;
  int takenDamage = 0;       ///< non-lethal damage not yet shown
  float damageTimer = 0.0f;  ///< s toward the next summed number
  Experience* xp = nullptr;  ///< the reserved gem
  Throwable* insThrowable = nullptr;
  Wall* insWall = nullptr;
  Chest* insChest = nullptr;
  CollectableMagnet* insCollectableMagnet = nullptr;
  CollectableHealth* insCollectableHealth = nullptr;
  platform::Transform* target = nullptr;  ///< the player's transform
  platform::Vector3 dir{};       ///< unit vector to the player
  float attackTimer = 0.0f;      ///< s since the last attack began
  platform::Vector3 throwDir{};  ///< direction of the current shot
  int increasedDamage = 0;       ///< the last hit after the damage bonus
  bool arenaPlaced = false;      ///< the arena stands and the fight runs
  Wall* curWall = nullptr;       ///< the block placed last

 public:
  static constexpr float kFanStep = 15.0f;        ///< degrees between two shots of a fan
  static constexpr float kStreamGap = 0.25f;      ///< s between two shots of a stream
  static constexpr float kNumberInterval = 0.3f;  ///< s between two summed damage numbers
  static constexpr int kBatch = 8;                ///< arena indices placed per frame

  void Init(BossTypeClass* typeClass);
  void Activate();
  // Only through Damageable::GetDamage; slow and knockBack have no effect.
  // Returns the health the hit took (after the damage bonus); 0 when dead.
  int GetDamage(int dmg, bool slow, bool knockBack);
  void Die();
  void AttackChecker();
  void DamageChecker();
  void PutAWall(platform::Vector3 pos);
  void CreatePool();
  void CreateWallPool();
  platform::Routine AttackRoutine(int attackType);
  platform::Routine ActivateRoutine();
  platform::Routine DieRoutine();

  void Update() override;

  // Read-outs for the HUD, the autopilot, reports and tests.
  bool dead() const { return isDead; }
  bool fighting() const { return arenaPlaced && !isDead; }
  Experience* reservedGem() const { return xp; }
  Chest* chest() const { return insChest; }
  CollectableMagnet* magnet() const { return insCollectableMagnet; }
  CollectableHealth* healthPickup() const { return insCollectableHealth; }
  Damageable* damageableComponent() const { return damageable; }
  int lastHit() const { return increasedDamage; }
  int pendingNumber() const { return takenDamage; }
  platform::Vector3 lastThrowDirection() const { return throwDir; }
  const std::vector<Throwable*>& projectiles() const { return pool_; }  ///< every one, at rest or flying

 private:
  Throwable* NextThrowable();
  void ThrowAtPlayer(platform::Vector3 direction);
  platform::Vector3 DirectionToPlayer() const;
  std::vector<Throwable*> pool_;  ///< every projectile made for this boss
};

}  // namespace swarmfall
