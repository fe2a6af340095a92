#pragma once
// The ad networks an event can be served by. NONE shows nothing; IconAd is the cross-promotion
// icon, which is never shown as an interstitial.

#include <cstdint>
#include <string_view>

namespace game {

enum class AdvertisementType : std::int32_t {
    NONE = 0,
    Admob = 1,
    Chartboost = 2,
    UnityAd = 3,
    AppLovin = 4,
    AdColony = 5,
    Vungle = 6,
    IconAd = 7,
};

/// The member's name ("Admob"); "Unknown" for a value outside the enumeration.
std::string_view nameOf(AdvertisementType type);

} // namespace game
