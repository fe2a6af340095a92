#pragma once
// The AdColony identifiers the AdColony adapter uses, and a few tags nothing reads. The two
// Android identifiers are replaced from the identifiers asset when the ad controller starts.

#include "engine/core/ProcessStatic.h"

#include <string>

namespace game {

class Constants {
public:
    inline static engine::ProcessStatic<std::string> AppID{std::string("app7c3e91a04f5b28d6e1")};
    inline static engine::ProcessStatic<std::string> InterstitialZoneID{
        std::string("vz2b8f4d61c09e7a35f4b1c8")};
    inline static engine::ProcessStatic<std::string> CurrencyZoneID{std::string("vz91d0c47e2a6f83b5d7")};
    inline static engine::ProcessStatic<std::string> BannerZoneID{std::string("vz5e2a7c19f04b6d83a2")};
    static constexpr const char* GameControllerTag = "GameController";
    static constexpr const char* AsteroidConfigureTag = "Asteroid Configure";
    static constexpr const char* AsteroidRequestTag = "Asteroid Request";
    static constexpr const char* AsteroidPlayTag = "Asteroid Play";
    static constexpr const char* RocketTag = "Rocket";
};

} // namespace game
