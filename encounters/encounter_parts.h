#pragma once
// Bosses, crates and arena walls are still to be written. Code that reaches
// them includes this header and guards those calls with the macros below, so
// each call takes effect the moment its class appears; once all three exist,
// this header and the guards give way to plain includes.
#if __has_include("encounters/boss.h")
#include "encounters/boss.h"
#define SWARMFALL_HAS_BOSS 1
#endif
#if __has_include("encounters/crate.h")
#include "encounters/crate.h"
#define SWARMFALL_HAS_CRATE 1
#endif
#if __has_include("encounters/wall.h")
#include "encounters/wall.h"
#define SWARMFALL_HAS_WALL 1
#endif
