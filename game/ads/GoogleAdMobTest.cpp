#include "GoogleAdMobTest.h"

#include "ORVASettings.h"
#include "engine/ads/AdMob.h"
#include "engine/core/Engine.h"

namespace game {

using engine::Debug;
namespace ads = engine::ads;

void GoogleAdMobTest::bindMethods(engine::MethodTable& t) {
    t.bind("RequestBanner", &GoogleAdMobTest::RequestBanner);
    t.bind("ShowBanner", &GoogleAdMobTest::ShowBanner);
    t.bind("RequestInterstitial", &GoogleAdMobTest::RequestInterstitial);
    t.bind("ShowAd", &GoogleAdMobTest::ShowAd);
}

SD_PROPERTY_TABLE(GoogleAdMobTest)

// The units are settings: the identifiers asset's, unless the scene sets others.
GoogleAdMobTest::GoogleAdMobTest()
    : adUnitId(ORVASettings::getAD_UNIT_ID_INTERSTETIAL_ANDROID()),
      adUnitIdBanner(ORVASettings::getAD_UNIT_ID_ANDROID()) {}

void GoogleAdMobTest::start() {
    // Created here and not in the constructor, because the scene's identifiers are not yet set at
    // construction. Changing adUnitId after this point does not affect the existing ad.
    interstitial = ads::AdMobInterstitial::create(adUnitId);
    bannerView = ads::AdMobBanner::create(adUnitIdBanner, ads::AdMobBannerSize::SmartBanner,
                                          ads::AdMobBannerPosition::Top);
}

void GoogleAdMobTest::RequestBanner() {
    Debug::log("Requesting Banner");
    // The pointer is null until start has run, so an earlier press only logs.
    if (bannerView) bannerView->load(ads::AdMobRequest{});
}

void GoogleAdMobTest::ShowBanner() {
    Debug::log("Showing Banner");
    if (bannerView) bannerView->show();
}

void GoogleAdMobTest::RequestInterstitial() {
    Debug::log("Requesting Inter");
    if (interstitial) interstitial->load(ads::AdMobRequest{});
}

void GoogleAdMobTest::ShowAd() {
    Debug::log("Showing Inter");
    // An interstitial is shown only once its load has finished; a press before that logs the line
    // and does nothing else.
    if (interstitial && interstitial->isLoaded()) interstitial->show();
}

} // namespace game
