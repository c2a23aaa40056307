#pragma once
// The game scene's one-shot effects that belong to no single object: the pop
// of every enemy that goes down and the slam of a boss landing. The pools are
// built with the scene; a call takes the next effect in turn (the oldest, if
// all are playing), so a horde dying at once costs a fixed number of looks.
// The effects draw no random numbers and touch nothing a run depends on.
// With no HitEffects in the scene the calls do nothing.
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {
class World;
}

namespace swarmfall {

class Burst;
class DeathBurst;
class Sparkle;

class HitEffects : public platform::Component {
 public:
  static inline HitEffects* scr = nullptr;  ///< the game scene's effects; set when created
  static constexpr int kDeathBursts = 40;   ///< pops on screen at once
  static constexpr int kSparkles = 48;      ///< gems glinting in flight at once

  std::vector<DeathBurst*> deathBursts;
  std::vector<Burst*> slam;  ///< the rings of a boss landing, inner first
  std::vector<Sparkle*> sparkles;

  HitEffects();
  void OnDestroy() override;

  static void EnemyDown(platform::Vector3 where, platform::Color color);
  // A gem takes off toward the player: a glint rides over it until GemHome.
  static void GemFlying(const platform::Transform* gem, platform::Color color);
  static void GemHome(const platform::Transform* gem);
  // A boss lands: a shock ring the size of its arena and a shake of the camera.
  static void BossLanded(platform::Vector3 where, float arenaSize);

  int pops() const { return pops_; }  ///< enemy pops played this scene

 private:
  int pops_ = 0;
  int glints_ = 0;
};

// The scene's effects object with its pools, hidden until used.
HitEffects* BuildHitEffects(platform::World& world);

}  // namespace swarmfall
