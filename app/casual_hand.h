#pragma once
// A person's thumb on the stick, for balance runs that ask how the game plays
// for someone who is not a machine. It is handed what the autopilot would push
// this frame and moves the stick the way a casual player does:
//   - late: it sees the game as it was kReaction ago, and looks again only a
//     few times a second (every kLook, give or take), holding its aim between;
//   - off: its aim sits a little beside what it means, and that error wanders;
//   - loose: it rarely pushes to the rim, so it never kites at full speed;
//   - smooth: the thumb slides toward the new aim rather than jumping.
// Walls and projectiles are seen as late as everything else, so it keeps off
// a wall only once it is near and dodges only what comes slowly.
#include <array>
#include <cstdint>

#include "app/pilot_style.h"
#include "platform/math/vector2.h"

namespace swarmfall {

class CasualHand {
 public:
  static constexpr float kReaction = 0.25f;  ///< s from seeing to the thumb moving
  static constexpr float kLook = 0.2f;       ///< s between looks, on average (0.6..1.4 of it)
  static constexpr float kMaxDrift = 0.45f;  ///< radians the aim can sit off what it means
  static constexpr float kMinTilt = 0.7f, kMaxTilt = 0.95f;  ///< share of the rim a push reaches
  static constexpr float kThumbRate = 10.0f; ///< 1/s the thumb closes on its aim

  explicit CasualHand(std::uint64_t seed) : dice_(seed) {}

  // The stick for this frame: `wish` is what the autopilot would push now,
  // `dt` the frame's seconds of play (0 while the game stands: nothing moves).
  platform::Vector2 Move(platform::Vector2 wish, float dt);

 private:
  void Look();
  platform::Vector2 Seen() const;  ///< the wish of kReaction ago (zero before there was one)

  struct Sample {
    float at = -1.0f;  ///< s of play when it was wished
    platform::Vector2 wish{};
  };
  static constexpr std::size_t kHistory = 128;  ///< frames kept: kReaction at up to 500 frames a second
  std::array<Sample, kHistory> history_{};
  std::size_t next_ = 0;
  float clock_ = 0.0f;     ///< s of play seen
  float nextLook_ = 0.0f;  ///< when it looks again
  platform::Vector2 aim_{};    ///< where it means the stick to be since its last look
  platform::Vector2 stick_{};  ///< where the thumb is
  float drift_ = 0.0f, driftGoal_ = 0.0f;  ///< radians the aim is off, and where that error heads
  float tilt_ = kMaxTilt;
  PilotDice dice_;
};

}  // namespace swarmfall
