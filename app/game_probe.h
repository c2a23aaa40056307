#pragma once

#include <array>
#include <cstdint>
// The runner's view of the game: reads the session's state for the report and
// works the panels' controls as a player would (start, next level, retry,
// and WATCH AD when the revive is offered).
#include <string>

#include "app/run_report.h"

#include "platform/math/vector2.h"

namespace platform {
class GameObject;
class World;
}

namespace swarmfall {

class Experience;
class GameManager;
class SpawnManager;

class GameProbe {
 public:
  // Called after every frame. Fills `current` while a level is on and moves it
  // to `report.levels` when the level ends (win or lose panel up).
  void AfterFrame(platform::World& world, RunReport& report);
  // Presses the control that moves the run on, when one is showing: the menu's
  // start, the revive panel's WATCH AD, the chest's reward screen, or (while
  // `wantMore`) the win panel's next level / the lose panel's retry.
  // Returns true when it pressed one.
  bool PressFlowControl(platform::World& world, bool wantMore);
  // The control that moves the run on, if one is showing (what PressFlowControl presses).
  static platform::GameObject* FlowControl(platform::World& world, bool wantMore);
  // The same, from the scene's flow controls found once (again when an
  // object is made or freed) instead of a walk over every object each frame.
  platform::GameObject* FlowControlSeen(platform::World& world, bool wantMore);
  // Where a control is drawn: its centre in screen pixels (origin bottom left, y up).
  static bool ScreenCenter(const platform::GameObject& control, platform::Vector2& pixel);
  // Before a frame: plays the finger of a pending control press.
  void FeedInput();
  // The level ended in the last frame (its entry was appended to the report).
  bool levelEnded() const { return levelEnded_; }
  // A level is being played (the session was started and has not ended).
  bool inLevel() const { return inLevel_; }
  void Finish(RunReport& report);  ///< appends an unfinished level, if one is on
  // The state of the level in play after the last frame, folded into the
  // run's event hash: kills, spawns, the player's health and position (their
  // exact bits), so two seeds that log the same lines still hash apart.
  std::array<std::uint64_t, 6> StateWords() const;

 private:
  void RecordDamage();
  void CountPickups(const SpawnManager& spawner);  ///< drops and arrivals of every boss's and crate's pickups
  void RecordWeapons();
  void RecordModules();
  void StartLevel(const GameManager& gm);
  void RecordTimeline(const GameManager& gm);
  bool StarterGemsGaveLevel(const GameManager& gm);

  LevelReport current_;
  // The timeline's clock and what it last saw (RecordTimeline).
  double bossSeconds_ = 0.0;  ///< s of play in boss fights, which hold the level's clock
  int seenLevel_ = 0, seenEvolved_ = 0, seenBossesMet_ = 0, seenBossesKilled_ = 0;
  // The gems a fresh run lays out at the start: the level-up they give is free.
  static constexpr std::size_t kStarterRoom = 64;
  std::array<const Experience*, kStarterRoom> starter_{};
  std::size_t starterCount_ = 0;
  std::array<bool, kStarterRoom> starterTaken_{};
  float starterXp_ = 0.0f;  ///< experience the player has picked up from them
  std::string diedIn_;      ///< where the player last fell ("arena", "horde"); empty: alive
  bool inLevel_ = false;
  bool levelEnded_ = false;
  bool wasDead_ = false;
  // The objects named as flow controls, in the world's order, and what the
  // world looked like when they were found.
  std::vector<platform::GameObject*> flowObjects_;
  const platform::World* flowWorld_ = nullptr;
  std::uint64_t flowMade_ = 0;
  std::size_t flowCount_ = 0;
  const void* control_ = nullptr;  ///< the control on screen, while one is
  float controlSince_ = 0.0f;      ///< s of real time it has been on screen
  float lastTap_ = -10.0f;
  int tapPhase_ = 0;               ///< 1: press next frame, 2: release next frame
  float tapX_ = 0.0f, tapY_ = 0.0f;
};

}  // namespace swarmfall
