// The parts of an event that the document reader needs; the choice, which uses the preference
// store and the random source, is in AdvertisementEventChoice.cpp.
#include "AdvertisementEvent.h"

#include <limits>

namespace game {

bool AdvertisementEvent::RefreshAdvertisementRandomRangeLimits() {
    std::int64_t end = 0;
    for (const auto& candidate : Advertisements) {
        end += candidate.Percentage;
        if (end > std::numeric_limits<std::int32_t>::max()) {
            for (auto& c : Advertisements)
                c.RandomRangeStart = c.RandomRangeEnd = 0;
            MaximumPercentage = 0;
            return false;
        }
    }
    std::int32_t start = 0;
    for (auto& candidate : Advertisements) {
        candidate.RandomRangeStart = start;
        candidate.RandomRangeEnd = start + candidate.Percentage;
        start = candidate.RandomRangeEnd;
    }
    MaximumPercentage = start;
    return true;
}

bool AdvertisementEvent::TestExistenceOfAdvertisement(AdvertisementType type) const {
    for (const auto& candidate : Advertisements)
        if (candidate.Type == type) return true;
    return false;
}

bool AdvertisementEvent::hasDrawableInterstitial() const {
    for (const auto& candidate : Advertisements)
        if (candidate.Type != AdvertisementType::IconAd && candidate.Percentage > 0) return true;
    return false;
}

} // namespace game
