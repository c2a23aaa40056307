#pragma once
// Plays the game for headless runs: keeps a finger on the screen and steers
// as a cautious player would. In the horde it keeps away from the crowd and
// goes for pickups, gems and crates (the weapons break a crate it heads at).
// In a boss arena it keeps off the walls, dodges projectiles that would hit
// it, and closes in on the boss until it faces it from a few units away —
// the weapons fire along the way the character faces — then holds still.
// At a level-up it reads the offer cards as they show and taps one like a
// sensible player: an evolution first, then a weapon it owns, then a new
// weapon, then a module (owned before new), the heal when that is all there is.
// For balance runs it can also play as someone else (PilotPlayer: a casual
// player's late, wandering thumb, or nobody steering) and pick by another rule
// (PilotPick).
#include <cstdint>

#include "app/casual_hand.h"
#include "app/pilot_style.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {
class World;
}

namespace swarmfall {

class Boss;
class Upgrades;

class Autopilot {
 public:
  explicit Autopilot(PilotPlayer player = PilotPlayer::Autopilot, PilotPick pick = PilotPick::Weapons,
                     std::uint64_t seed = 1)
      : player_(player), pick_(pick), hand_(seed), dice_(seed + 1) {}
  // Feeds platform::Input for this frame from what the game shows.
  void Feed(platform::World& world);
  // The steering for a player at `self` (length 0..1); public for tests.
  platform::Vector2 Steer(platform::Vector3 self) const;
  // The card it would pick on the panel as it shows now (-1: none showing); public for tests.
  static int ChooseOffer(const Upgrades& panel);
  // The same by another rule; `roll` picks among the cards for PilotPick::Random.
  static int ChooseOffer(const Upgrades& panel, PilotPick rule, std::uint64_t roll);

 private:
  void TapOffer(const Upgrades& panel);
  platform::Vector3 HordeSteer(platform::Vector3 self) const;
  platform::Vector3 ArenaSteer(platform::Vector3 self, const Boss& boss) const;
  // The unit vector toward the nearest lying gem nearer than `best` (zero: none); `best` shrinks to its distance.
  platform::Vector3 NearestGem(platform::Vector3 self, float& best) const;
  bool held_ = false;
  int tapPhase_ = 0;             ///< offer tap: 1 lift the steering finger, 2 press, 3 release
  platform::Vector2 tapAt_{};    ///< screen pixels of the card being tapped
  float wander_ = 0.0f;  ///< slowly turning fallback heading, radians
  PilotPlayer player_;
  PilotPick pick_;
  CasualHand hand_;  ///< the thumb of PilotPlayer::Casual
  PilotDice dice_;   ///< the rolls of PilotPick::Random
};

}  // namespace swarmfall
