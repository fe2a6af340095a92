#pragma once
// The AdColony identifiers the AdColony adapter uses (kept in the ad record), and a few tags nothing reads. The two
// Android identifiers are replaced from the identifiers asset when the ad controller starts.

#include "AdState.h"

#include <string>

namespace game {

class Constants {
public:
    inline static constexpr AdStateField<&AdState::adColonyAppID> AppID{};
    inline static constexpr AdStateField<&AdState::adColonyInterstitialZoneID> InterstitialZoneID{};
    inline static constexpr AdStateField<&AdState::adColonyCurrencyZoneID> CurrencyZoneID{};
    inline static constexpr AdStateField<&AdState::adColonyBannerZoneID> BannerZoneID{};
    static constexpr const char* GameControllerTag = "GameController";
    static constexpr const char* AsteroidConfigureTag = "Asteroid Configure";
    static constexpr const char* AsteroidRequestTag = "Asteroid Request";
    static constexpr const char* AsteroidPlayTag = "Asteroid Play";
    static constexpr const char* RocketTag = "Rocket";
};

} // namespace game
