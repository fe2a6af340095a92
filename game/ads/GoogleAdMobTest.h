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
    static void bindProperties(engine::PropertyTable& t);

    std::shared_ptr<engine::ads::AdMobInterstitial> interstitial;
    std::shared_ptr<engine::ads::AdMobBanner> bannerView;
    std::string adUnitId;
    std::string adUnitIdBanner;

    GoogleAdMobTest();
    void start() override;
    void RequestBanner();
    void ShowBanner();
    void RequestInterstitial();
    void ShowAd();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
