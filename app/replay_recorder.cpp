/*
 * Holds a run in memory and turns it into replay bytes or files. Start comes first, then AddFrame
 * and AfterFrame for each frame, as checkpoints are numbered by the frames stored so far. Encoding
 * mid-run leaves the recording untouched; Write relies on Finish having set the final hash.
 */
#include "app/replay_recorder.h"

#include "platform/storage/storage.h"

using platform::Storage;

namespace swarmfall {

void ReplayRecorder::Start(const ReplayFile& header) {
  file_ = header;
  file_.frames.clear();
  file_.frames.reserve(1u << 16);  // about 18 minutes at 60 Hz before the list grows
  file_.checkpoints.clear();
  file_.checkpoints.reserve(256);
  on_ = true;
}

// The frame just stepped is already stored, so the first checkpoint falls at 300, where playback
// has frame + 1 == 300.
void ReplayRecorder::AfterFrame(std::uint64_t hash, float gameTime) {
  const auto frames = static_cast<std::uint32_t>(file_.frames.size());
  if (ReplayFile::IsCheckpoint(frames)) file_.checkpoints.push_back({frames, gameTime, hash});
}

// The end is passed in because finalHash and finalGameTime are unset until Finish.
std::vector<std::uint8_t> ReplayRecorder::EncodeUpToNow(std::uint32_t watchFrom, std::uint64_t hash,
                                                        float gameTime) const {
  ReplayFile::Cut cut;
  cut.frames = file_.frames.size();
  cut.watchFrom = watchFrom;
  cut.hash = hash;
  cut.gameTime = gameTime;
  return file_.Encode(&cut);
}

bool ReplayRecorder::Write(const std::string& path, std::string& error) const {
  if (file_.frames.size() > ReplayFile::kMaxFrames) {
    error = "the run is too long for a replay";
    return false;
  }
  return Storage::WriteAtomic(path, file_.Encode(), &error);
}

std::string ReplayRecorder::KeepRecent(const std::string& dir, const std::string& stamp, std::string& error) const {
  if (!Storage::EnsureDirectory(dir)) {
    error = "cannot make the folder " + dir;
    return "";
  }
  std::string path = dir + "/" + stamp + ".replay";
  for (int n = 2; Storage::Exists(path); ++n) path = dir + "/" + stamp + "-" + std::to_string(n) + ".replay";
  if (!Write(path, error)) return "";
  // Only run- files count, so last-level.replay in the same folder survives. With 23 kept, i + 20
  // < 23 drops indices 0 to 2; subtracting instead would wrap below 20.
  std::vector<std::string> kept;
  for (const std::string& name : Storage::ListFiles(dir))
    if (name.size() > 7 && name.compare(0, 4, "run-") == 0 && name.compare(name.size() - 7, 7, ".replay") == 0)
      kept.push_back(name);
  // The names start with the time they were made: the first are the oldest.
  for (std::size_t i = 0; i + kRecentRuns < kept.size(); ++i) Storage::Remove(dir + "/" + kept[i]);
  return path;
}

}  // namespace swarmfall
