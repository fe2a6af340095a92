#pragma once
// The names AppLovin publishes for its events and their parameters. The game sends no events
// with them; it only listens for the failed banner load (AdInitializer::onAppLovinEventReceived).

#include "engine/ads/AppLovin.h"

namespace game {

class AppLovinEvents {
public:
    struct Types {
        static constexpr const char* InterstitialReady = engine::ads::AppLovinEventNames::InterstitialReady;
        static constexpr const char* InterstitialNoFill = engine::ads::AppLovinEventNames::InterstitialNoFill;
        static constexpr const char* InterstitialShown = engine::ads::AppLovinEventNames::InterstitialShown;
        static constexpr const char* InterstitialClosed = engine::ads::AppLovinEventNames::InterstitialClosed;
        static constexpr const char* RewardedReady = engine::ads::AppLovinEventNames::RewardedReady;
        static constexpr const char* RewardedClosed = engine::ads::AppLovinEventNames::RewardedClosed;
        static constexpr const char* BannerReady = engine::ads::AppLovinEventNames::BannerReady;
        static constexpr const char* BannerLoadFailed = engine::ads::AppLovinEventNames::BannerLoadFailed;
    };
    struct Parameters {
        static constexpr const char* Placement = "placement";
        static constexpr const char* Zone = "zone";
    };
};

} // namespace game
