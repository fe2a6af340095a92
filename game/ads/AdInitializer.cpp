// The start-up chain, across frames and two downloads; each step starts the next:
//   start                 settings, document handler, document download (a routine of this behaviour)
//   AdFileDidLoaded       brand download (another routine of the last controller that started)
//   InitializeAndLoadAllAds  identifiers, then LoadAds: dialogue schedule and the networks
#include "AdInitializer.h"

#include "AdColonyAdHandler.h"
#include "AdvertisementHandler.h"
#include "Constants.h"
#include "ORVASettings.h"
#include "SecretText.h"
#include "ServiceDialogueSchedule.h"
#include "VungleAdHandler.h"

#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"

#include "engine/ads/AdMob.h"
#include "engine/ads/AppLovin.h"
#include "engine/ads/VideoAds.h"
#include "engine/core/Engine.h"

#include <exception>

namespace game {

using engine::Debug;
namespace ads = engine::ads;

// Takes advertising from a bare controller to running networks, passing data through the settings
// asset and through process-wide statics that the banner and interstitial code reads later. The
// constructor copies the asset's identifiers into the controller; InitializeIds copies them again
// after the downloads, so changes made to the asset in between still reach the networks. The
// static steps find their controller through intance, which start sets, and only log when there is
// none. LoadAds is the step that sets initialized, so a chain that broke off earlier is begun
// again by the next controller's start.
AdInitializer::AdInitializer() {
    const ORVASettings& settings = ORVASettings::Instance();
    FLURRY_API_ANDROID = settings.FLURRY_API_ANDROID;
    FLURRY_API_IOS = settings.FLURRY_API_IOS;
    UNITY_ADS = settings.UNITY_ADS_ANDROID;
    UNITY_PROJECT_ID = settings.UNITY_PROJECT_ID_ANDROID;
    adUnitId = settings.AD_UNIT_ID_ANDROID;
    adUnitIdIntestetial = settings.AD_UNIT_ID_INTERSTETIAL_ANDROID;
}

// The strings are what named messages and scene buttons look up, so a string changed here must
// change at its senders too.
void AdInitializer::bindMethods(engine::MethodTable& t) {
    t.bind("InitializeApplicationBrand", &AdInitializer::InitializeApplicationBrand);
    t.bind("InitializeIds", &AdInitializer::InitializeIds);
    t.bind("LoadAds", &AdInitializer::LoadAds);
    t.bind("onAppLovinEventReceived", &AdInitializer::onAppLovinEventReceived);
    t.bind("LogFlurryEvent", &AdInitializer::LogFlurryEvent);
    t.bind("ShowStartButtonPressAddNonStatic", &AdInitializer::ShowStartButtonPressAddNonStatic);
    t.bind("ShowGamePlayStartAddNonStatic", &AdInitializer::ShowGamePlayStartAddNonStatic);
    t.bind("ShowGamePausedAddNonStatic", &AdInitializer::ShowGamePausedAddNonStatic);
    t.bind("ShowGameCompleteScreenAddNonStatic", &AdInitializer::ShowGameCompleteScreenAddNonStatic);
    t.bind("ShowGameFaillScreenAddNonStatic", &AdInitializer::ShowGameFaillScreenAddNonStatic);
    t.bind("ShowBackToMainMenuScreenAddNonStatic", &AdInitializer::ShowBackToMainMenuScreenAddNonStatic);
    t.bind("ShowSelectionScreenEntredAdNonStatic", &AdInitializer::ShowSelectionScreenEntredAdNonStatic);
    t.bind("ShowGameStartedAddNonStatic", &AdInitializer::ShowGameStartedAddNonStatic);
    t.bind("ShowBannerViewNonStatic", &AdInitializer::ShowBannerViewNonStatic);
    t.bind("HideBannerViewNonStatic", &AdInitializer::HideBannerViewNonStatic);
}

SD_PROPERTY_TABLE(AdInitializer)

void AdInitializer::start() {
    intance = this;
    if (initialized) return;
    try {
        SelectedBrand = ORVASettings::Instance().Brand;
        // Runs ahead of the downloads, so the frame rate and the level count do not wait for the
        // network.
        InitializeSettings();
        AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
        // Thrown to reach the catch below, which logs it and leaves initialized false.
        if (!handler) throw std::runtime_error("the ad settings document handler could not be made");
        Debug::log("Tryng Onlien File Read");
        startCoroutine(handler->LoadAdvertisementSettingsOnline());
        Debug::log("Ads Are Initialized ", initialized ? "True" : "False");
    } catch (const std::exception& e) {
        Debug::logError("Error Initializing Ads");
        Debug::logError("Ad start-up stopped: ", e.what());
    }
}

void AdInitializer::InitializeSettings() {
    const ORVAGameplaySettings& settings = ORVAGameplaySettings::Instance();
    engine::app().setVSyncCount(static_cast<int>(settings.vSync));
    engine::app().setTargetFrameRate(settings.TargetFrameRate);
    state::keys::TotalLevels.set(settings.TotalLevels);
}

// The brand download is a coroutine and needs a live behaviour to run on, hence the lookup before
// going on.
void AdInitializer::AdFileDidLoaded() {
    Debug::log("Ad File Did Loaded");
    AdInitializer* controller = intance.get().get();
    if (!controller) {
        // The controller went with its scene; the next one to start begins the chain again.
        Debug::logWarning("No ad controller for the brand step; the start-up waits for the next one");
        return;
    }
    controller->InitializeApplicationBrand();
}

void AdInitializer::InitializeApplicationBrand() {
    AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
    // Returning here ends the chain before LoadAds, so the networks stay unstarted until another
    // controller starts.
    if (!handler) {
        Debug::logError("Error Initializing Ads");
        Debug::logError("Ad start-up stopped: no ad settings document handler for the brand step");
        return;
    }
    startCoroutine(handler->GetBrandDetailOnline(handler->ApplicationBrandNameSTR));
}

// The identifiers must come first, because LoadAds reads the copies that InitializeIds makes.
// Without a controller both calls only warn, and the two closing log lines still appear.
void AdInitializer::InitializeAndLoadAllAds() {
    Debug::log("Will Initialize ads now");
    InitializeIdsStatic();
    Debug::log("All Ad Ids Are Initialized");
    LoadAdsStatic();
    Debug::log("All Ads Are Loaded");
}

void AdInitializer::InitializeIdsStatic() {
    if (AdInitializer* controller = intance.get().get()) controller->InitializeIds();
    else Debug::logWarning("No ad controller to take the identifiers");
}

void AdInitializer::LoadAdsStatic() {
    if (AdInitializer* controller = intance.get().get()) controller->LoadAds();
    else Debug::logWarning("No ad controller to start the networks");
}

void AdInitializer::InitializeIds() {
    const ORVASettings& settings = ORVASettings::Instance();
    FLURRY_API_ANDROID = settings.FLURRY_API_ANDROID;
    FLURRY_API_IOS = settings.FLURRY_API_IOS;
    // Until this line runs the delay is its initial 0, so the interstitial gate holds back next to
    // nothing.
    AD_SHOW_DELAY = settings.AD_SHOW_DELAY;
    Debug::log("Delay in Ads", AD_SHOW_DELAY.get());
    UNITY_ADS = settings.UNITY_ADS_ANDROID;
    UNITY_PROJECT_ID = settings.UNITY_PROJECT_ID_ANDROID;
    adUnitId = settings.AD_UNIT_ID_ANDROID;
    adUnitIdIntestetial = settings.AD_UNIT_ID_INTERSTETIAL_ANDROID;
    Constants::AppID = settings.ADCOLONY_APP_ID_ANDROID;
    Constants::InterstitialZoneID = settings.ADCOLONY_APP_ZONE_ID_ANDROID;
    Debug::log("InterstitialZoneID ID ", Constants::InterstitialZoneID.get());
}

void AdInitializer::LoadAds() {
    const ORVASettings& settings = ORVASettings::Instance();
    Debug::log("Register Flurry Android ID  With ", SecretText::masked(FLURRY_API_ANDROID));
    Debug::log("Register Unity Android ID  With ", UNITY_ADS);
    Debug::log("Register AdMob Interstetial Android ID  With ", adUnitIdIntestetial);
    Debug::log("Register AdMob Banner Android ID  With ", adUnitId);
    Debug::log("Register Vungle iOS ID  With ", settings.VUNGLE_APP_ID_IOS);
    Debug::log("Register AdColony AppID Android ID  With ", Constants::AppID.get());
    Debug::log("Register AdColony AppZoneID  Android ID  With ", Constants::InterstitialZoneID.get());

    // Set before the networks are started, so an exception from one of them does not make a later
    // controller run the whole chain again.
    initialized = true;
    ServiceDialogueSchedule::run();
    AllowedChartboostInitialization = true;

    // AppLovin starts even when ads were removed: its banner is the one ShowBannerView shows.
    const auto& brand = SelectedBrand.get();
    // SelectedBrand can be null, in which case an empty key is passed instead of reading through
    // the pointer.
    ads::AppLovin::setSdkKey(brand ? brand->AppLovinAppID : std::string());
    ads::AppLovin::initializeSdk();
    ads::AppLovin::preloadInterstitial();
    ads::AppLovin::setAdPosition(ads::AppLovin::kAdPositionLeft, ads::AppLovin::kAdPositionTop);
    // Events are addressed to the scene object by name and arrive at onAppLovinEventReceived,
    // which bindMethods registers.
    ads::AppLovin::setEventReceiver(gameObject().name());

    AdColonyAdHandler::InitializeAdColony();
    AdColonyAdHandler::ConfigureAds();
    VungleAdHandler::Initialize();

    Debug::log("Screen sleep timeout: never");
    Debug::log("Adinitializer Initialized ", initialized ? "True" : "False");

    // What stands above runs for players without ads too. Past this point come Unity Ads and
    // AdMob, so for those players interstitial and bannerView stay null, and code using them has
    // to test for that.
    if (isAdsRemoved()) return;
    Debug::log("Initializing Ads");
    ads::VideoAds::initialize(UNITY_ADS);
    Debug::log("Registring unity analytics with ", UNITY_PROJECT_ID);
    // The callback is empty: the interstitial and the banner are created right after this call,
    // not from inside it.
    ads::AdMob::initialize([] {});
    CreateInterstitial();
    CreateAdmobBanner();
    // The AdMob banner is requested now but kept out of sight, ready for ApplovinBannerFailed to
    // show in place of AppLovin's.
    if (bannerView.get()) bannerView.get()->hide();
    ads::AppLovin::showAd();
}

// Just the stored value 1 removes ads; 0 or 2 leaves them on. It is read at each call, so a change
// counts from the next request.
bool AdInitializer::isAdsRemoved() { return state::keys::RemoveAds.get() == 1; }

} // namespace game
