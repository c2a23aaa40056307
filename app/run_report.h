#pragma once
// The headless run's report: one JSON object (fixed keys first).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace swarmfall {

struct ItemReport {
  std::string name;      ///< the content name, as damageByWeapon spells it ("Circle2", "ExpGain")
  std::string title;     ///< what the slots and cards show ("Saw Ring", "Exp Gain")
  int level = 0;         ///< 1-based as shown to the player
  bool evolved = false;  ///< weapons only
  float orbit = 0.0f;    ///< circle weapons: world units from the player to their ring (0 for the others)
};

struct LevelReport {
  int level = 0;         ///< the level's ordinal (save level + 1)
  int layout = 0;        ///< the layout number played
  std::string outcome = "unfinished";  ///< win | lose | unfinished
  double gameTime = 0;   ///< s of the session clock
  long spawned = 0;
  long kills = 0;         ///< the player's: enemies and bosses its weapons and pickups killed
  long killedByBoss = 0;  ///< the horde a boss's landing wiped out
  int playerLevel = 0;   ///< 1-based
  int enemiesAlivePeak = 0;
  int revives = 0;
  std::vector<ItemReport> weapons;
  std::vector<ItemReport> modules;
  std::map<std::string, long> damageByWeapon;
  int bossesMet = 0;     ///< bosses that arrived
  int bossesKilled = 0;
  int cratesBroken = 0;
  int wallTicks = 0;         ///< times the player was charged for touching an arena wall
  int pickupsDropped = 0;    ///< magnets, health pickups, bombs and chests that dropped
  int pickupsCollected = 0;  ///< of those, the ones that reached the player
  int chestsOpened = 0;      ///< chests that reached the player (their gifts shown)
  // The level's timeline, in s of play: the level's clock plus the time spent
  // in boss fights (which hold that clock), so a boss's death comes after its
  // arrival; up to the first boss it reads as gameTime does.
  std::vector<double> levelUpTimes;    ///< level-ups earned by experience (the starter gems' free pick left out)
  std::vector<double> evolutionTimes;  ///< weapons evolving
  std::vector<double> bossArrivals, bossDeaths;
  std::string diedIn;                  ///< where the fatal death came: "arena", "horde"; empty: none
};

struct RunReport {
  std::uint64_t seed = 1;
  long frames = 0;
  double wallSeconds = 0;
  double frameMedianMs = 0, frameP99Ms = 0, frameMaxMs = 0;
  // Heap allocations per frame, over the frames of play: after the first 120
  // of each scene, and before the level's outcome is decided.
  std::uint64_t allocSteady = 0, allocMax = 0, allocSceneLoadMax = 0;  ///< median, max; max of a scene's build-up
  std::uint64_t allocLevelEndMax = 0;  ///< max of a level's end: its outcome frame, through the end card to the next scene
  double allocMean = 0;       ///< mean: a few allocating frames show here, not in the median
  long framesAllocating = 0;  ///< frames that allocated at all (should be 0)
  double peakRssMb = 0;
  std::string eventHash;
  std::vector<LevelReport> levels;
  // The save file as read back from disk after the run (empty: none).
  std::string saveFileJson;
  int saveErrors = 0;  ///< writes of the save file that failed during the run
  long analyticsDropped = 0;  ///< analytics lines dropped to keep room for the save (a full disk)
  // Window runs and screenshots add drawing figures.
  bool hasRender = false;
  double renderMedianMs = 0, renderP99Ms = 0;
  // A frame's whole work, the game's step plus drawing and the buffer swap
  // (not the wait for the next frame): under 16.7 ms keeps 60 frames a second.
  double frameWorkMedianMs = 0, frameWorkP99Ms = 0;
  long framesOverBudget = 0;  ///< steady frames whose work took more than 1/60 s
  double framesPerSecond = 0; ///< frames shown per second of wall time, past the build-up
  long drawCalls = 0, instances = 0, culled = 0;  ///< of the last frame drawn
  double firstFrameSeconds = 0;      ///< s from the process start to the first frame shown (the start-up look)
  double firstGameFrameSeconds = 0;  ///< s from the process start to the game's first drawn frame

  std::string ToJson() const;
};

}  // namespace swarmfall
