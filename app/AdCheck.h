#pragma once
// stuntdrive-adcheck: reads an ad settings document with the game's own reader and prints the
// reason it is rejected, or the model it gives; --simulate runs the per-event choice many times
// on a scratch preference store and prints each network's share.

#include <ostream>
#include <string>
#include <vector>

namespace app {

/// Exit status: 0 accepted, 1 rejected (or unreadable), 2 bad command line.
int runAdCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace app
