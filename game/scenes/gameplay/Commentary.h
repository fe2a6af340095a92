#pragma once
// What the commentator says during a stunt.

#include <string>
#include <vector>

namespace game::scenes::commentary {

const std::vector<std::string>& goodGoing();
const std::vector<std::string>& tryToImprove();
const std::vector<std::string>& badGoing();
const std::vector<std::string>& perfectLanding();
const std::vector<std::string>& worstLanding();

} // namespace game::scenes::commentary
