#pragma once
#include "app/options.h"

namespace kaasu {

// Runs the game: in a window (real-time frames capped at 60 per second), or without a display
// for options.seconds of game time at fixed 1/60 s frames, with a null renderer, or with the
// offscreen GL renderer when a screenshot is wanted. Returns the process exit code.
int runGame(const Options& options);

}  // namespace kaasu
