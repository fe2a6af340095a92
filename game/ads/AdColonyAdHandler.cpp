/*
 * Runs AdColony interstitials and banners around two shared slots, Ad and adView. Requests return
 * nothing directly: listeners registered once fill or clear the slots, and the play, show, hide
 * and query methods look only at what the slots hold. Once configuration reports a zone, an
 * interstitial is requested, and each close requests the next. Playing or showing with an empty
 * slot sends a request instead, so that call displays nothing itself.
 */
#include "AdColonyAdHandler.h"

#include "Constants.h"
#include "engine/core/Engine.h"

namespace game {

using engine::Debug;
namespace ads = engine::ads;

void AdColonyAdHandler::bindMethods(engine::MethodTable& t) {
    t.bind("InitializeAdColonyNonStatic", &AdColonyAdHandler::InitializeAdColonyNonStatic);
    t.bind("ConfigureAdsNonStatic", &AdColonyAdHandler::ConfigureAdsNonStatic);
    t.bind("RequestAdInterNonStatic", &AdColonyAdHandler::RequestAdInterNonStatic);
    t.bind("RequestAdCurrencyNonStatic", &AdColonyAdHandler::RequestAdCurrencyNonStatic);
    t.bind("HasPreloadedInterNonStatic", &AdColonyAdHandler::HasPreloadedInterNonStatic);
    t.bind("PlayAdNonStatic", &AdColonyAdHandler::PlayAdNonStatic);
    t.bind("RequestAdBannerNonStatic", &AdColonyAdHandler::RequestAdBannerNonStatic);
    t.bind("ShowBannerNonStatic", &AdColonyAdHandler::ShowBannerNonStatic);
    t.bind("HideBannerNonStatic", &AdColonyAdHandler::HideBannerNonStatic);
    t.bind("HasBannerNonStatic", &AdColonyAdHandler::HasBannerNonStatic);
}

// Listeners are registered before configuring, because the completion event is what triggers the
// first interstitial request; configured first, that event could pass unheard.
void AdColonyAdHandler::start() {
    InitializeAdColony();
    ConfigureAds();
}

void AdColonyAdHandler::InitializeAdColony() {
    // The listeners are shared, so a second registration would double their work: with two sets,
    // one closed ad would send two requests. The flag covers only the registration; ConfigureAds
    // still runs on every start.
    if (s_areHandlersRegistered) return;
    s_areHandlersRegistered = true;
    auto& events = ads::AdColony::events();
    events.onConfigurationCompleted.addListener([](std::vector<ads::AdColonyZone> zones) {
        Debug::log("AdColony.Ads.OnConfigurationCompleted called");
        if (zones.empty()) {
            Debug::log("No Zone Added");
        } else {
            // The first preload waits for at least one configured zone; with an empty list nothing
            // is requested here.
            RequestAdInter();
        }
    });
    // The slot holds one ad, and the newest replaces the one before it. The zone is not checked,
    // so an ad from the currency zone lands here too.
    events.onRequestInterstitial.addListener([](ads::AdColonyInterstitialRef ad) {
        Debug::log("AdColony.Ads.OnRequestInterstitial called");
        Ad = std::move(ad);
    });
    events.onRequestInterstitialFailedWithZone.addListener([](std::string zone) {
        Debug::log("AdColony.Ads.OnRequestInterstitialFailedWithZone called, zone: ", zone);
    });
    events.onOpened.addListener(
        [](ads::AdColonyInterstitialRef) { Debug::log("AdColony.Ads.OnOpened called"); });
    events.onClosed.addListener([](ads::AdColonyInterstitialRef ad) {
        // The null test comes first, so a close event without an ad logs False instead of
        // dereferencing null.
        Debug::log("AdColony.Ads.OnClosed called, expired: ", ad && ad->expired ? "True" : "False");
        RequestAdInter();
    });
    // Emptying the slot makes HasPreloadedInter false, so the next PlayAd requests a new ad rather
    // than showing the expiring one. No replacement is requested at this point.
    events.onExpiring.addListener([](ads::AdColonyInterstitialRef) {
        Debug::log("AdColony.Ads.OnExpiring called");
        Ad = nullptr;
    });
    events.onIAPOpportunity.addListener([](ads::AdColonyInterstitialRef, std::string, int) {
        Debug::log("AdColony.Ads.OnIAPOpportunity called");
    });
    events.onRewardGranted.addListener([](std::string zone, bool success, std::string name, int amount) {
        // Nothing is paid for AdColony rewards.
        Debug::log("AdColony.Ads.OnRewardGranted called", " zone: ", zone, " success: ", success,
                   " name: ", name, " amount: ", amount);
    });
    events.onCustomMessageReceived.addListener([](std::string type, std::string message) {
        Debug::log("AdColony.Ads.OnCustomMessageReceived called", " type: ", type, " message: ", message);
    });
    // The view is only stored here; a failed load leaves the previous one in place.
    events.onAdViewLoaded.addListener([](ads::AdColonyAdViewRef view) { adView = std::move(view); });
    events.onAdViewFailedToLoad.addListener(
        [](ads::AdColonyAdViewRef) { Debug::log("Banner ad failed to load"); });
}

// Success or failure is not returned here; the outcome arrives at the onConfigurationCompleted
// listener, which starts the preload.
void AdColonyAdHandler::ConfigureAds() {
    Debug::log("**** Configure ADC SDK ****");
    // Fixed sample values, the same on every device: nothing here describes the player.
    ads::AdColonyAppOptions options;
    options.userId = "sample-user";
    options.orientation = ads::AdColonyAppOptions::Orientation::All;
    options.customOptions = {{"sample_option", "sample_value"}};
    ads::AdColonyUserMetadata metadata;
    metadata.age = 30;
    metadata.gender = "unknown";
    metadata.interests = {"cars", "games"};
    metadata.latitude = 0.0;
    metadata.longitude = 0.0;
    metadata.postalCode = "00000";
    metadata.householdIncome = 0;
    metadata.maritalStatus = "unknown";
    metadata.educationLevel = "unknown";
    metadata.customOptions = {{"sample_metadata", "sample_value"}};
    ads::AdColony::configure(Constants::AppID.get(), options, metadata,
                             {Constants::InterstitialZoneID.get(), Constants::CurrencyZoneID.get()});
}

void AdColonyAdHandler::RequestAdInter() {
    Debug::log("**** Request Ad  Interstetial Zone****");
    ads::AdColony::requestInterstitialAd(Constants::InterstitialZoneID.get(), {true, true});
}

// Shares the Ad slot with RequestAdInter, so a currency ad that arrives is what the next PlayAd
// shows.
void AdColonyAdHandler::RequestAdCurrency() {
    Debug::log("**** Request Ad ****");
    ads::AdColony::requestInterstitialAd(Constants::CurrencyZoneID.get(), {true, true});
}

// True from the arrival of an ad until the expiring event clears the slot; it reads the slot and
// sends no request.
bool AdColonyAdHandler::HasPreloadedInter() {
    return Ad.get() != nullptr;
}

// With no ad held, this call only requests one and returns; the ad's arrival does not play it, so
// the caller has to call again.
void AdColonyAdHandler::PlayAd() {
    if (!Ad.get()) {
        RequestAdInter();
        return;
    }
    Debug::log("AdColony APP ID", Constants::AppID.get());
    Debug::log("AdColony APP ID", Constants::InterstitialZoneID.get());
    ads::AdColony::showAd(Ad.get());
}

void AdColonyAdHandler::RequestAdBanner() {
    ads::AdColony::requestAdView(Constants::BannerZoneID.get(), ads::AdColonyAdSize::Banner,
                                 ads::AdColonyAdPosition::TopLeft, {});
}

// Works in two steps: without a view it requests one, and a later call, once the view has been
// stored, shows it.
void AdColonyAdHandler::ShowBanner() {
    if (adView.get()) {
        adView.get()->show();
    } else {
        RequestAdBanner();
    }
}

// The view stays in the slot, so ShowBanner can bring the same one back without a new request.
// Without a view this does nothing.
void AdColonyAdHandler::HideBanner() {
    if (adView.get()) adView.get()->hide();
}

bool AdColonyAdHandler::HasBanner() {
    return adView.get() != nullptr;
}

// Returns nothing, so the answer is visible only in the log; code that needs the value calls
// HasPreloadedInter.
void AdColonyAdHandler::HasPreloadedInterNonStatic() {
    Debug::log("Has Preloaded Inter", HasPreloadedInter() ? "True" : "False");
}

void AdColonyAdHandler::HasBannerNonStatic() {
    Debug::log("Has Banner ", HasBanner() ? "True" : "False");
}

} // namespace game
