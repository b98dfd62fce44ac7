#pragma once
#include "app/options.h"

namespace kaasu {

// Runs the game without a display for options.seconds of game time at fixed 1/60 s frames.
// Returns the process exit code.
int runHeadless(const Options& options);

}  // namespace kaasu
