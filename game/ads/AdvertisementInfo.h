#pragma once
// One candidate network of an event, with its weight and its range of draw values.

#include "AdvertisementType.h"

#include <cstdint>
#include <string>

namespace game {

struct AdvertisementInfo {
    AdvertisementType Type = AdvertisementType::NONE;
    std::string RawType;               // the network name as written in the document
    std::int32_t Percentage = 0;       // weight of this candidate
    std::int32_t RandomRangeStart = 0; // first draw value that selects it
    std::int32_t RandomRangeEnd = 0;   // first draw value past it
};

} // namespace game
