// Swarmfall: the command line, then either a window or a headless run.
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/run_loop.h"
#include "app/run_options.h"
#include "app/window_runner.h"
#include "platform/device/stop_request.h"
#include "platform/storage/storage.h"
#include "platform/time/process_clock.h"

namespace {

// A headless run or a screenshot is not a player's session: unless told
// where, it gets a fresh folder of its own and leaves the player's save alone.
struct ThrowawayData {
  std::string dir;
  explicit ThrowawayData(swarmfall::RunOptions& o) {
    // A replay always plays in a folder of its own: it brings its own save
    // and must never touch the player's.
    if (o.replay.empty() && (!o.dataDir.empty() || (!o.headless && o.screenshot.empty()))) return;
    dir = platform::Storage::MakeTemporaryDirectory("swarmfall-");
    o.dataDir = dir;
  }
  ~ThrowawayData() {
    if (!dir.empty()) platform::Storage::RemoveTree(dir);
  }
};

}  // namespace

int main(int argc, char** argv) {
  platform::ProcessClock::SecondsSinceStart();  // the start-up clock is running from here at the latest
  // SIGTERM and SIGINT end a run as a quit (the save and the replay written), in a window or headless.
  platform::StopRequest::Install();
  swarmfall::RunOptions o;
  std::string message;
  switch (swarmfall::CommandLine::Parse(argc, argv, o, message)) {
    case swarmfall::CommandLine::Outcome::Help: std::printf("%s", message.c_str()); return 0;
    case swarmfall::CommandLine::Outcome::Refused: std::fprintf(stderr, "swarmfall: %s\n", message.c_str()); return 2;
    case swarmfall::CommandLine::Outcome::Run: break;
  }
  if (!o.screenshot.empty() && !swarmfall::WindowBuilt()) {
    // Without the renderer there is no picture to write: say so rather than run and write nothing.
    std::fprintf(stderr, "swarmfall: --screenshot needs the window backend; this build has none (configured with SWARMFALL_WINDOW=OFF)\n");
    return 2;
  }
  ThrowawayData throwaway(o);
  if (o.dataDir.empty() && (o.headless || !o.screenshot.empty() || !o.replay.empty())) {
    std::fprintf(stderr, "swarmfall: cannot make a temporary data folder; give one with --data-dir\n");
    return 2;
  }
  // One writer per data folder: a second copy on the same folder would throw
  // away what the other saves (the last writer wins), so it does not start.
  const std::string dataDir = o.dataDir.empty() ? platform::Storage::persistentDataPath() : o.dataDir;
  if (std::string why; !platform::Storage::LockFolder(dataDir, &why)) {
    std::fprintf(stderr, "swarmfall: %s; close it first, or give another --data-dir\n", why.c_str());
    return 2;
  }

  // A screenshot always draws, also with --headless (offscreen).
  if (!o.headless || !o.screenshot.empty()) {
    int code = 0;
    if (swarmfall::RunWindow(o, code)) return code;
    if (!swarmfall::WindowBuilt()) {
      std::fprintf(stderr, "swarmfall: this build has no window (configured with SWARMFALL_WINDOW=OFF); "
                           "running headless instead\n");
    } else {
      std::fprintf(stderr, "swarmfall: no display available; running headless instead\n");
    }
    o.headless = true;
  }
  ThrowawayData headless(o);  // a window that fell back to headless leaves the save alone too
  return swarmfall::RunHeadless(o);
}
