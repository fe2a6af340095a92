#pragma once
// A watched game event of the rating scheduler: its name (also the key of its counter) and how
// many occurrences open the rating dialogue.

#include <cstdint>
#include <string>

namespace game {

struct RateEvent {
    std::string RateEventName;
    std::int32_t RateEventLimit = 0;
};

} // namespace game
