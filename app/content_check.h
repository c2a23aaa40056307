#pragma once
// Checks the whole content package once at start-up through the game's own
// loaders, so a broken layout or template stops the program before the first
// frame (one line naming the file, the field and what was expected; exit 2)
// instead of in the middle of a later level.
namespace swarmfall {

void CheckAllContent();

}  // namespace swarmfall
