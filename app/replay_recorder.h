#pragma once
// Keeps what a run's simulation consumed, frame by frame, and writes it as a
// replay when the run ends or is quit (atomically, like the save): to the
// file --record named, and for a window's run also into replays/ under the
// data folder, where the last kRecentRuns runs are kept, the oldest dropped.
#include <cstdint>
#include <string>
#include <vector>

#include "app/replay_file.h"

namespace swarmfall {

class ReplayRecorder {
 public:
  static constexpr int kRecentRuns = 20;

  // Before the game boots: the run's start (the save as it is on disk now).
  void Start(const ReplayFile& header);
  bool recording() const { return on_; }
  void SetContentHash(std::uint64_t h) { file_.contentHash = h; }  ///< once the game has booted
  void AddFrame(const ReplayFrame& frame) { file_.frames.push_back(frame); }
  // After a frame's hash was taken: a checkpoint every kCheckpointFrames frames.
  void AfterFrame(std::uint64_t hash, float gameTime);
  void Finish(std::uint64_t hash, float gameTime) {
    file_.finalHash = hash;
    file_.finalGameTime = gameTime;
  }
  const ReplayFile& file() const { return file_; }
  std::size_t frames() const { return file_.frames.size(); }
  // The run from its start to now, watched from frame `watchFrom`, ending at
  // `hash` and `gameTime`: the replay of the level that started at that frame.
  std::vector<std::uint8_t> EncodeUpToNow(std::uint32_t watchFrom, std::uint64_t hash, float gameTime) const;
  // Writes the replay to `path`; false with one line in `error`.
  bool Write(const std::string& path, std::string& error) const;
  // Writes it into `dir` as a new file named by `stamp` ("run-" and the time,
  // so the first in name order are the oldest) and drops the oldest run-
  // files beyond kRecentRuns. The file's path, or empty with `error` set.
  std::string KeepRecent(const std::string& dir, const std::string& stamp, std::string& error) const;

 private:
  ReplayFile file_;
  bool on_ = false;
};

}  // namespace swarmfall
