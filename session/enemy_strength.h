#pragma once
// How much tougher than their templates a level's enemies and bosses are. Each
// factor multiplies the template's value; the level's own factors come from
// its layout, and every completed loop over the levels raises them further
// (LevelSpawnManager::loopStrength). Level selection keeps the per-loop
// step and the spawn director applies the result, so it lives here, below both.
namespace platform {
class ContentReader;
}

namespace swarmfall {

struct EnemyStrength {
  float health = 1.0f;      ///< an enemy's health
  float damage = 1.0f;      ///< an enemy's strike, a boss's projectile and wall hurt
  float speed = 1.0f;       ///< an enemy's move speed
  float bossHealth = 1.0f;  ///< a boss's health (after the layout's own baseHealth)
  float density = 1.0f;     ///< spawn rate: every window's spawnTime is divided by it

  // A layout's "strength" object: every key optional, each a factor within bounds.
  static EnemyStrength Read(const platform::ContentReader& in);
  // The loop's "loopStrength" object: what each factor gains per completed loop (0 unless set).
  static EnemyStrength ReadPerLoop(const platform::ContentReader& in);
  // These factors after `loops` completed loops: each f becomes f * (1 + loops * step).
  EnemyStrength AfterLoops(const EnemyStrength& perLoop, int loops) const;
};

}  // namespace swarmfall
