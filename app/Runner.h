#pragma once
// Runs the game: an Engine with every scene registered, driven headless frame by frame or by the
// window's clock.

#include "CommandLine.h"

namespace app {

/// Returns the process exit status.
int runGame(const Options& options);

} // namespace app
