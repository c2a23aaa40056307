#pragma once
// What the session asks of the level's spawn director (SpawnManager): the
// finish time and whether a boss fight holds the clock, the boss in the
// field (its contact damages for the player, its health for the HUD's bar),
// and the starter gems of a fresh run. The director lives on the level
// object, above the session in the folder order; while no level is spawned
// there is none, and every caller keeps its own fallback.
namespace swarmfall {

class Boss;

class LevelDirector {
 public:
  static inline LevelDirector* scr = nullptr;  ///< the level's director; set in its constructor, cleared when it goes

  virtual int FinishAt() const = 0;   ///< s of game time at which the level is won
  virtual bool BossTime() const = 0;  ///< a boss fight is running
  virtual Boss* CurrentBoss() const = 0;  ///< the boss activated last (null before the first)
  // The current boss's contact damages (its projectile's, or its arena wall's); 0 while no boss has come.
  virtual int BossDamage(bool wall) const = 0;
  // The current boss's health over its base health; false without a boss or a base health.
  virtual bool BossHealthShare(float& share) const = 0;
  virtual void SpawnXPs() = 0;  ///< starter gems of a fresh run

 protected:
  ~LevelDirector() = default;
};

}  // namespace swarmfall
