// Fuzzes the replay reader with whatever bytes a damaged, cut or hostile
// replay file may hold. It must never crash or read past its input; a file it
// accepts must write back to a file that reads the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/replay_file.h"

using namespace swarmfall;

namespace {

// Each input is decoded, encoded again and decoded a second time, and the two decoded records are
// compared field by field. Input the first Decode refuses ends quietly with 0. Any later refusal
// or difference comes here and aborts, which the fuzzer records as a crash together with the input
// that caused it.
[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "replay_reader_fuzz: %s\n", what);
  std::abort();
}

// Compares bytes because == would mislead here: a NaN carried through unchanged would count as
// different, and -0.0 written back as 0.0 would count as the same.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void CheckSame(const ReplayFile& a, const ReplayFile& b) {
  if (a.gameVersion != b.gameVersion || a.contentHash != b.contentHash || a.seed != b.seed ||
      a.startLevel != b.startLevel || a.levels != b.levels || a.daily != b.daily || a.today != b.today ||
      a.watchFrom != b.watchFrom || a.adverts != b.adverts || a.startInterstitialLevel != b.startInterstitialLevel ||
      a.advertsCloseByThemselves != b.advertsCloseByThemselves || a.startSave != b.startSave ||
      a.ads.loadFailures != b.ads.loadFailures || a.ads.displayFailures != b.ads.displayFailures ||
      a.finalHash != b.finalHash || !SameBits(a.finalGameTime, b.finalGameTime))
    Broken("the header changed on the way back");
  // Must come before the loops, which index b with a's sizes and would read past its end if b were
  // shorter.
  if (a.frames.size() != b.frames.size() || a.checkpoints.size() != b.checkpoints.size())
    Broken("the stream's length changed on the way back");
  for (std::size_t i = 0; i < a.frames.size(); ++i) {
    const ReplayFrame &x = a.frames[i], &y = b.frames[i];
    if (!SameBits(x.dt, y.dt) || !SameBits(x.input.joystick.x, y.input.joystick.x) ||
        !SameBits(x.input.joystick.y, y.input.joystick.y) || !(x.input == y.input) || x.screenWidth != y.screenWidth ||
        x.screenHeight != y.screenHeight || x.background != y.background)
      Broken("a frame changed on the way back");
  }
  for (std::size_t i = 0; i < a.checkpoints.size(); ++i)
    if (a.checkpoints[i].frame != b.checkpoints[i].frame || a.checkpoints[i].hash != b.checkpoints[i].hash)
      Broken("a checkpoint changed on the way back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReplayFile read;
  if (ReplayFile::Decode(data, size, read) != ReplayFile::Error::None) return 0;
  const std::vector<std::uint8_t> again = read.Encode();
  ReplayFile back;
  // These bytes come from Encode, so unlike the first Decode a refusal here is a failure.
  if (ReplayFile::Decode(again.data(), again.size(), back) != ReplayFile::Error::None)
    Broken("a replay it read does not read back once written");
  CheckSame(read, back);
  return 0;
}
