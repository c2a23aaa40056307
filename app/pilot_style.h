#pragma once
// How the autopilot plays, so a balance run can ask how much the player's
// skill and choices matter: who holds the stick, and which card it takes at a
// level-up. The command line's --player and --pick name them.
#include <cstdint>
#include <string_view>

namespace swarmfall {

enum class PilotPlayer {
  Autopilot,  ///< sees everything every frame and kites at full tilt
  Casual,     ///< a person's thumb: late, aim that wanders, not always full tilt (CasualHand)
  Still,      ///< never moves; only picks the cards
};

enum class PilotPick {
  Weapons,  ///< an evolution, an owned weapon, a new weapon, then modules (owned before new), the heal
  First,    ///< the first card showing, whatever it is
  Random,   ///< any card showing, evenly
  Modules,  ///< modules first (owned before new), then an evolution and weapons, the heal
};

inline bool ParsePilotPlayer(std::string_view text, PilotPlayer& out) {
  if (text == "autopilot") out = PilotPlayer::Autopilot;
  else if (text == "casual") out = PilotPlayer::Casual;
  else if (text == "still") out = PilotPlayer::Still;
  else return false;
  return true;
}

inline bool ParsePilotPick(std::string_view text, PilotPick& out) {
  if (text == "weapons") out = PilotPick::Weapons;
  else if (text == "first") out = PilotPick::First;
  else if (text == "random") out = PilotPick::Random;
  else if (text == "modules") out = PilotPick::Modules;
  else return false;
  return true;
}

// The pilot's own dice (splitmix64): it never draws from the game's generator,
// so how the pilot plays changes only what the player does, and the same seed
// gives the same run in every build.
class PilotDice {
 public:
  explicit PilotDice(std::uint64_t seed) : state_(seed ^ 0x9e3779b97f4a7c15ULL) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }  ///< [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

 private:
  std::uint64_t state_;
};

}  // namespace swarmfall
