#pragma once
// The play matrix from the command line: every chosen level, ramp, car and drive played headless
// on a fresh data folder each, printed as one table and a summary per level.

#include "CommandLine.h"

namespace app {

/// Returns the process exit status: 0 when every cell was played.
int playtest(const Options& options);

} // namespace app
