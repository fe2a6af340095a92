#pragma once
// Test-scene buttons for AdMob alone: its own interstitial and top banner, loaded and shown on
// request.

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine::ads {
class AdMobBanner;
class AdMobInterstitial;
} // namespace engine::ads

namespace game {

class GoogleAdMobTest : public engine::Behaviour {
    SD_COMPONENT(GoogleAdMobTest, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    std::shared_ptr<engine::ads::AdMobInterstitial> interstitial;
    std::shared_ptr<engine::ads::AdMobBanner> bannerView;
    SD_PROPERTY(std::string, adUnitId);
    SD_PROPERTY(std::string, adUnitIdBanner);

    GoogleAdMobTest();
    void start() override;
    void RequestBanner();
    void ShowBanner();
    void RequestInterstitial();
    void ShowAd();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
