/*
 * Calls the AppLovin SDK straight from test buttons, without the ad controller's event choice.
 * InitializeAppLovin belongs first: it passes the key, starts the SDK and requests the first
 * interstitial, which the other buttons then query or show.
 */
#include "AppLovinTest.h"

#include "AdInitializer.h"
#include "engine/ads/AppLovin.h"
#include "engine/core/Engine.h"

namespace game {

using engine::Debug;
using engine::ads::AppLovin;

void AppLovinTest::bindMethods(engine::MethodTable& t) {
    t.bind("InitializeAppLovin", &AppLovinTest::InitializeAppLovin);
    t.bind("PreLoadInterstitial", &AppLovinTest::PreLoadInterstitial);
    t.bind("HasInterstetial", &AppLovinTest::HasInterstetial);
    t.bind("ShowInterstetial", &AppLovinTest::ShowInterstetial);
    t.bind("ShowRewardedInterstetial", &AppLovinTest::ShowRewardedInterstetial);
}

void AppLovinTest::InitializeAppLovin() {
    Debug::log("Initializing App Lovin");
    // The key has to be set before initializeSdk. With no brand selected this step is skipped, and
    // the SDK is started without a key from here.
    if (const auto& brand = AdInitializer::SelectedBrand.get()) AppLovin::setSdkKey(brand->AppLovinAppID);
    AppLovin::initializeSdk();
    AppLovin::preloadInterstitial();
}

void AppLovinTest::PreLoadInterstitial() {
    Debug::log("Pre Loading Inters");
    AppLovin::preloadInterstitial();
}

void AppLovinTest::HasInterstetial() {
    Debug::log(AppLovin::hasPreloadedInterstitial() ? "Has Interstitial" : "NO Interstitial");
}

void AppLovinTest::ShowInterstetial() {
    Debug::log("Showing Inters");
    // Shown without asking whether one is preloaded; HasInterstetial reports that separately.
    AppLovin::showInterstitial();
}

void AppLovinTest::ShowRewardedInterstetial() {
    Debug::log("Showing Rewarded Inters");
    AppLovin::showRewardedInterstitial();
}

} // namespace game
