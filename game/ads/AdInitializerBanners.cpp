// Banners: AppLovin's is the primary one, AdMob's the fallback when AppLovin reports a failed load.
#include "AdInitializer.h"
#include "engine/ads/AdMob.h"
#include "engine/ads/AppLovin.h"
#include "engine/core/Engine.h"

namespace game {

using engine::Debug;
namespace ads = engine::ads;

// Shows a banner from one of two networks. AppLovin's is shown on request, while AdMob's waits
// hidden in bannerView, and each network's failure handler turns to the other. bannerView is null
// until CreateAdmobBanner has run, which LoadAds skips when ads are removed, so the other methods
// test it first.
void AdInitializer::CreateAdmobBanner() {
    Debug::log("Requesting Banner");
    AdInitializer* controller = intance.get().get();
    auto banner = ads::AdMobBanner::create(controller ? controller->adUnitId : std::string(),
                                           ads::AdMobBannerSize::SmartBanner, ads::AdMobBannerPosition::Top);
    banner->load(ads::AdMobRequest{});
    banner->onFailedToLoad.addListener([](std::string reason) { OnBannerFailedToLoad(reason); });
    bannerView = std::move(banner);
}

void AdInitializer::OnBannerFailedToLoad(const std::string& reason) {
    Debug::log("Admob Banner did Failed To Load.... Trying To Show Apploving Banner Ads");
    Debug::log("AdMob banner: ", reason);
    ads::AppLovin::showAd();
    if (const auto& banner = bannerView.get()) banner->hide();
}

void AdInitializer::onAppLovinEventReceived(const std::string& eventName) {
    Debug::log("******Applovin Log Event******");
    // A failed banner load is the one event acted on; other names are just logged.
    if (eventName == ads::AppLovinEventNames::BannerLoadFailed) ApplovinBannerFailed();
    Debug::log(eventName);
}

void AdInitializer::ApplovinBannerFailed() {
    Debug::log("Applovin Banner Failed Trying To Show Admob Banner");
    if (const auto& banner = bannerView.get()) {
        banner->show();
    } else {
        Debug::log("Exception Hiding Banner");
    }
}

void AdInitializer::ShowBannerView() {
    if (isAdsRemoved()) return;
    ads::AppLovin::showAd();
}

// Hides both banners, since either may be up, and does not ask whether ads were removed, so a
// banner already on screen still goes away.
void AdInitializer::HideBannerView() {
    ads::AppLovin::hideAd();
    if (const auto& banner = bannerView.get()) {
        banner->hide();
    } else {
        Debug::log("Exception Hiding Banner");
    }
}

void AdInitializer::StartGamePlay() {
    HideBannerView();
}

} // namespace game
