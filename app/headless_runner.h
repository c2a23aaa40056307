#pragma once
#include "app/run_options.h"

namespace swarmfall {

// Runs the game with no window at a fixed frame time and writes the report.
// Returns the process exit code.
int RunHeadless(const RunOptions& options);

}  // namespace swarmfall
