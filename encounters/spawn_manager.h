#pragma once
// The spawn director: builds the pools of every enemy type, one copy of every
// boss and a pool of crates before play, then follows the level's timetable.
//
// Update, in order (only while GameManager::UpdateCheck(false) holds):
//   1. copy the game time; read the crate interval off its curve
//   2. show every due, unshown incoming-wave warning
//   3. boss time: stop
//   4. once a second: CheckList (windows containing the game time; due bosses)
//   5. a boss just arrived: stop
//   6. each current window advances its timer; at spawnTime: one enemy
//   7. the crate timer; at crateTime: one crate
// Spawning only moves pooled objects: a full pool skips the spawn silently.
//
// The level object carries the director: LevelSpawnManager adds it through
// AddTo (its makeDirector hook), which calls Configure with the layout's
// "spawn" object; the session reads it as its LevelDirector. The pools are built at
// Start (scene start-up, before the session starts). Layout keys:
//   "finishAt": int s (900)          "crateTimeCurve": curve s -> s
//   "crateMax": int                   "warnings": [{"time": s, "txt": "..."}]
//   "enemies": [{"type": "Enemy1", "max": n,
//                "lifeTimes": [{"lifeStart", "lifeEnd" (600), "spawnTime", "spawnRadius"}]}]
//   "bosses": [{"type": "Boss1", "lifeStart": s,
//               "arenaType": "Rectangle" | "Circle" (the template's), "baseHealth": int (the template's)}]
//   "strength": {"health", "damage", "speed", "bossHealth", "density"}  factors, each 1 unless set
//   "damageRamp": curve s -> share (0..1) of its full strike an enemy spawned then carries (1 unless set)
#include <string>
#include <vector>

#include "encounters/enemy.h"
#include "platform/curve/curve.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "session/enemy_strength.h"
#include "session/level_director.h"

namespace platform {
class ContentReader;
class Transform;
}  // namespace platform

namespace swarmfall {

class Boss;
class Crate;

// One enemy type of the level: its pool and its spawn windows.
class EnemyTypeClass {
 public:
  // One spawn window of game time.
  struct LifeTime {
    float lifeStart = 0.0f;    ///< s, inclusive
    float lifeEnd = 600.0f;    ///< s, exclusive
    float spawnTime = 1.0f;    ///< s between two spawns, > 0
    float spawnTimer = 0.0f;   ///< s gathered toward the next spawn (run-time)
    float spawnRadius = 20.0f; ///< units from the player
  };

  std::string n;           ///< label: the name of `type`
  Enemy::Types type = Enemy::Types::Enemy1;
  int max = 0;             ///< pool size: enemies of this type alive or dying at once
  std::string prefName;    ///< template resource under "Prefabs/"
  std::vector<LifeTime> lifeTimes;
  int damage = 0;          ///< one strike at the level's full strength (set as the pool is built)
  std::vector<Enemy*> availableEnemies;  ///< pooled, hidden
  std::vector<Enemy*> activeEnemies;     ///< in play (alive or dying)

  void Spawn(platform::Transform* parent);
  Enemy* GetEnemy();  ///< null when the pool is exhausted
};

// One boss of the level: its copy and when it comes. The layout may give the
// entry its own arena shape and health (else the template's).
class BossTypeClass {
 public:
  std::string n;
  int type = 0;             ///< Boss::Types (Boss1 = 0)
  std::string prefName;     ///< "Boss1"
  float lifeStart = 0.0f;   ///< s, the boss's start time
  Boss* b = nullptr;        ///< created at start
  bool spawned = false;
  int arenaType = -1;       ///< Boss::ArenaTypes for this entry; -1: the template's
  int baseHealth = 0;       ///< health for this entry; 0: the template's
  void Spawn(platform::Transform* parent);
  Boss* GetBoss() const { return b; }
};

// The level's crates: one pool, placed on the crate curve's interval.
class CrateClass {
 public:
  std::string prefName = "Crate";
  int max = 0;
  bool spawned = false;     ///< not read
  std::vector<Crate*> availableCrates;
  std::vector<Crate*> activeCrates;
  int broken = 0;           ///< crates broken this level (reports)
  void Spawn(platform::Transform* parent);
  Crate* GetCrate();
};

class SpawnManager : public platform::Component, public LevelDirector {
 public:
  struct EnemiesInComing {
    int time = 0;         ///< s of game time
    std::string txt;      ///< shown to the player
    bool showed = false;
  };
  using EnemyTypeClass = ::swarmfall::EnemyTypeClass;
  using BossTypeClass = ::swarmfall::BossTypeClass;
  using CrateClass = ::swarmfall::CrateClass;

  static inline SpawnManager* scr = nullptr;  ///< the current director; set in the constructor
  int finishAt = 900;              ///< s of game time at which the level is won
  float gameTime = 0.0f;           ///< copy of GameManager::gameTime
  float crateTime = 0.0f;          ///< s between crates now
  platform::Curve crateTimeCurve;  ///< game time s -> crate interval s
  std::vector<EnemiesInComing> enemiesInComing;
  EnemyStrength strength;          ///< the layout's factors (and the loop's); applied as the pools are built
  platform::Curve damageRamp;      ///< game time s -> share of the full strike an enemy spawned then carries

 private:
  float crateTimer = 0.0f;
  float enemyCheckTimer = 0.0f;

 public:
  std::vector<EnemyTypeClass> enemyTypes;  ///< never resized after Configure (enemies point into it)
  std::vector<BossTypeClass> bossTypes;
  CrateClass crateClass;
  std::vector<EnemyTypeClass*> currentEnemies;  ///< entries whose windows hold the game time
  BossTypeClass* currentBoss = nullptr;         ///< the boss activated last
  bool bossTime = false;                        ///< a boss fight is running

 private:
  int enemyIndex = 0;           ///< enemies spawned so far
  platform::Vector3 pos{};      ///< the last spawn position
  float spawnRadius = 0.0f;     ///< radius of the last enemy spawn
  int crateIndex = 0;           ///< crates spawned so far

 public:
  SpawnManager();

  // The director of a level object: configured from the layout's "spawn"
  // object, its strength raised for the loops completed. Level selection
  // calls it when it spawns the level (LevelSpawnManager::makeDirector).
  static void AddTo(platform::GameObject& level, const platform::ContentReader& spawn, const EnemyStrength& perLoop,
                    int loops);
  // Reads the layout's "spawn" object; checks every value the director needs.
  void Configure(const platform::ContentReader& spawn);
  void SpawnXPs() override;  ///< starter gems of a fresh run

  // What the session reads of the level (LevelDirector).
  int FinishAt() const override { return finishAt; }
  bool BossTime() const override { return bossTime; }
  Boss* CurrentBoss() const override { return currentBoss ? currentBoss->b : nullptr; }
  int BossDamage(bool wall) const override;
  bool BossHealthShare(float& share) const override;
  void CheckList();
  void SpawnEnemys();
  void ActiveEnemy(int index1, int index2);
  void ActiveBoss();
  void ActiveCrate();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Read-outs for reports and tests.
  int spawnedCount() const { return enemyIndex; }
  int cratesSpawned() const { return crateIndex; }
  platform::Vector3 lastSpawnPosition() const { return pos; }
  float lastSpawnRadius() const { return spawnRadius; }
  int livingEnemies() const;  ///< enemies of every type in play (alive or dying)
  int bossesMet() const;      ///< bosses that have arrived this level
  int bossesKilled() const;   ///< of those, the ones killed

 private:
  static constexpr std::size_t kInvokesBesideHorde = 256;  ///< delayed calls of the rest of the scene
  void ReserveForPools();
  void ApplyStrength();  ///< the strength factors on the pooled enemies, the bosses and the windows
  bool pooled_ = false;  ///< SpawnEnemys ran
};

}  // namespace swarmfall
