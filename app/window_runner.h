#pragma once
#include "app/run_options.h"

namespace swarmfall {

// Plays in a window. False when no window can be opened (no display, or a
// build without the window backend); `exitCode` is set otherwise.
bool RunWindow(const RunOptions& options, int& exitCode);
// Whether this program was built with the window backend.
bool WindowBuilt();

}  // namespace swarmfall
