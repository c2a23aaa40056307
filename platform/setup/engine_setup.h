#pragma once
// The one way a World is made ready to run: the game, the test fixtures and
// the benchmarks all go through here, so they run the same engine.
//
// Apply() puts the run's part of the process-wide engine state back to a
// fresh start (clock, input, the seeded generator, the scene registry; the
// content root and the data folder when given; EngineContext::Reset() is the
// whole of it, for tests) and adds the engine systems to the world in the
// order they take part in the frame:
//   physics     fixed steps: trigger detection, OnTriggerEnter/Exit
//   navigation  after Update: moves the agents
//   UI          pointer routing to the canvases (the app calls it before the step)
//   visuals     the registry of live looks the renderer draws
// Call it on an empty world: components register with the systems when they
// are enabled, so a system added after its objects would never hear of them.
#include <cstdint>
#include <string>

namespace platform {

class World;

struct EngineSetup {
  std::uint64_t seed = 1;   ///< the run's random seed
  std::string contentDir;   ///< packaged content; empty: keep the current root
  std::string dataDir;      ///< persistent-data folder; empty: keep the current one
  bool systems = true;      ///< false: a bare world (benchmarks of game code alone)

  void Apply(World& world) const;
};

}  // namespace platform
