#include "app/window_runner.h"

namespace swarmfall {

// The window backend is wired in once it exists; until then every run is headless.
bool RunWindow(const RunOptions& options, int& exitCode) { return false; }

}  // namespace swarmfall
