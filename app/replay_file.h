#pragma once
// A recorded run: what it started from (seed, level, the save, the adverts'
// behaviour, the content and the build) and, frame by frame, what the
// simulation consumed (its time step, the input it read, the screen size),
// with the event hash every few seconds and at the end. The same stream gives
// the same game in a window or headless.
//
// The file, little-endian:
//   "SWFREPLY"  u32 format version  u64 file length
//   header: game version, content hash, seed, start level, levels, daily
//           date, the recording's UTC day, the frame watching starts at,
//           adverts (whether there were any, how the network behaved, the
//           level interstitials start at), the start save's bytes
//   varint frame count, then each frame: a byte of what changed since the
//           last frame, then only those fields; a run of frames that change
//           nothing is a 0 and how many more follow
//   checkpoints (frame, game time, hash), the final hash and game time
//   u64 checksum (FNV-1a of every byte before it)
// Unchanged fields take no room, and a stick that turns a little takes the
// nearest of a few guesses: an autopilot's 15-minute level takes under 400 KB.
//
// A level's replay (REPLAY on the end cards, a record's replay) is the run
// from its start to that level's end, watched from the level's first frame:
// the level's game grows from everything before it in the run (the random
// stream, the clocks, the adverts' pacing), so the frames before it are
// played, undrawn, to get there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ads/local_ad_network.h"
#include "platform/input/input.h"

namespace swarmfall {

struct ReplayFrame {
  float dt = 0.0f;                ///< s the frame stepped
  std::uint16_t screenWidth = 720, screenHeight = 1280;  ///< pixels
  platform::Input::Snapshot input;
  std::int8_t background = -1;    ///< before the frame: 1 went to the background, 0 came back, -1 neither
};

struct ReplayCheckpoint {
  std::uint32_t frame = 0;        ///< frames stepped before the hash was taken
  float gameTime = 0.0f;          ///< s of game time then
  std::uint64_t hash = 0;         ///< the event hash then
};

struct ReplayFile {
  // Version 3 added the level interstitials start at. A version 2 file is
  // still read, as it always was: interstitials from the first level.
  static constexpr std::uint32_t kFormatVersion = 3;
  static constexpr std::uint32_t kOldestFormatVersion = 2;
  static constexpr std::uint32_t kCheckpointFrames = 300;  ///< a checkpoint every 300 frames (5 s at 60 Hz)
  // Whether the frame count after a frame takes a checkpoint: the recording
  // and the replay that checks it must stop at the very same frames.
  static constexpr bool IsCheckpoint(std::uint32_t frames) { return frames > 0 && frames % kCheckpointFrames == 0; }
  static constexpr std::size_t kMaxFileBytes = 32u << 20;
  static constexpr std::uint32_t kMaxFrames = 1u << 21;  ///< over nine hours at 60 Hz

  // Header.
  std::string gameVersion;
  std::uint64_t contentHash = 0;
  std::uint64_t seed = 1;
  std::int32_t startLevel = -1;   ///< -1: as saved
  std::int32_t levels = 1;
  std::string daily;              ///< YYYY-MM-DD of a daily run, else empty
  std::string today;              ///< YYYY-MM-DD (UTC) when the recording began: the menu's daily run then
  std::uint32_t watchFrom = 0;    ///< frames played undrawn before watching (a level's replay: its first frame)
  bool adverts = false;           ///< the operator's account was there
  bool advertsCloseByThemselves = true;
  platform::LocalAdNetwork::Config ads;  ///< without the close rule (above)
  std::int32_t startInterstitialLevel = 0;  ///< the operator's: interstitials from this saved level index on
  std::vector<std::uint8_t> startSave;   ///< the save file's bytes at the start; empty: none

  std::vector<ReplayFrame> frames;
  std::vector<ReplayCheckpoint> checkpoints;
  std::uint64_t finalHash = 0;
  float finalGameTime = 0.0f;

  enum class Error { None, NotAReplay, Truncated, Checksum, Version, Malformed };
  // One line for an error, as the command line says it.
  static std::string Describe(Error e, std::uint32_t version);

  // The first `frames` frames, ending with `hash` at `gameTime`, watched from `watchFrom`.
  struct Cut {
    std::size_t frames = 0;
    std::uint32_t watchFrom = 0;
    std::uint64_t hash = 0;
    float gameTime = 0.0f;
  };
  std::vector<std::uint8_t> Encode(const Cut* cut = nullptr) const;
  // Reads a file's bytes; on an error `out` is left part-filled (`version`:
  // the file's format version, when it has one).
  static Error Decode(const std::uint8_t* data, std::size_t size, ReplayFile& out, std::uint32_t* version = nullptr);
};

}  // namespace swarmfall
