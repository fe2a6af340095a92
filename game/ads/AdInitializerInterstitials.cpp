// One game event becomes at most one interstitial: the document's choice of a network, the delay
// gate on the game clock, the network's readiness, and the hand-over along the failure stack up
// to the failure limit. Then the event's icon ad.
#include "AdColonyAdHandler.h"
#include "AdInitializer.h"
#include "AdSettingsModel.h"
#include "AdvertisementHandler.h"
#include "VungleAdHandler.h"
#include "engine/ads/AdMob.h"
#include "engine/ads/AppLovin.h"
#include "engine/ads/VideoAds.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>

namespace game {

using engine::Debug;
namespace ads = engine::ads;

// Turns a game event into a network choice and tries networks until one shows or a limit is
// reached. ShowAdWithAdEvent applies the delay gate and ShowAdWithAdEventUnconditionally picks the
// network's method; if that has nothing ready, failAndHandOver and ShowAdOnAdFailure lead back to
// the pick, recursively and past the gate. CurrentFailureIndex and handOversThisEvent bound this
// recursion and are reset here, so a chain entered at a later step goes on from the old counts.
// The AdMob interstitial is kept in a static and requested again after it closes or is found not
// ready.
void AdInitializer::ShowAdWithEventType(AdvertisementEventType eventType) {
    Debug::log("Trying To Show Ad", nameOf(eventType));
    CurrentFailureIndex = 0;
    handOversThisEvent = 0;
    logFlurryEvent(std::string(nameOf(eventType)));
    AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
    if (!handler) {
        Debug::logWarning("No ad settings in force; nothing is shown for ", nameOf(eventType));
        return;
    }
    ShowAdWithAdEvent(handler->GetAdTypeToShowAtAdEvent(eventType));
}

void AdInitializer::ShowAdWithAdEvent(AdvertisementType adType) {
    Debug::log("Trying To Show Ad", nameOf(adType));
    if (adType == AdvertisementType::NONE) return;
    Debug::log("showing any add");
    const float now = static_cast<float>(engine::time().time());
    // -1 means that nothing has passed the gate yet, and the clock's own reading then counts as
    // the wait. With a delay of 30, an event at 20 s is refused and one at 31 s passes; after that
    // the next must come later than 61 s, since the comparison is strict.
    const float diff = LastTime == -1.0f ? now : now - LastTime;
    if (diff > AD_SHOW_DELAY) {
        // The wait restarts with the attempt, before it is known whether a network has an ad to
        // show.
        LastTime = now;
        Debug::log("Time Difference Between Last Ad Call is ", diff, " AD_SHOW_DELAY ", AD_SHOW_DELAY.get());
        ShowAdWithAdEventUnconditionally(adType);
    } else {
        Debug::log("Cannot Show Ad This Time. Please Wait ", AD_SHOW_DELAY - diff, " (s)");
    }
}

void AdInitializer::ShowAdWithAdEventUnconditionally(AdvertisementType adType) {
    Debug::log("Trying To Show Ad", nameOf(adType));
    switch (adType) {
    case AdvertisementType::Admob:
        ShowAdmobIntestetial();
        break;
    case AdvertisementType::Chartboost:
        ShowChartboost();
        break;
    case AdvertisementType::UnityAd:
        ShowUnityAds();
        break;
    case AdvertisementType::AppLovin:
        ShowAppLovinInterstetial();
        break;
    case AdvertisementType::AdColony:
        ShowAdColonyInterstetial();
        break;
    case AdvertisementType::Vungle:
        ShowVungleAd();
        break;
    // A hand-over that lands on either of these ends the chain without an interstitial; icon ads
    // have their own step.
    case AdvertisementType::NONE:
    case AdvertisementType::IconAd:
        break;
    }
}

// The networks ---------------------------------------------------------------------------------

void AdInitializer::ShowAdmobIntestetial() {
    // Each network method makes this test itself, and returning without failAndHandOver ends the
    // chain instead of passing it on.
    if (isAdsRemoved()) return;
    const auto& ad = interstitial.get();
    if (ad && ad->isLoaded()) {
        ad->show();
        return;
    }
    // Before the networks have started there is no interstitial to ask: not ready, like any other.
    if (ad) RequestInterstetial();
    // The request above serves a later event; the current one moves on to the next network without
    // waiting for it.
    failAndHandOver(AdvertisementType::Admob);
}

void AdInitializer::ShowChartboost() {
    if (isAdsRemoved()) return;
    // Chartboost never has an ad here; its hand-over counts no failure.
    ShowAdOnAdFailure(AdvertisementType::Chartboost);
}

void AdInitializer::ShowUnityAds() {
    if (isAdsRemoved()) return;
    // The hand-over runs inside this try as well, so a standard exception from a network reached
    // through it also ends here.
    try {
        if (!ads::VideoAds::isReady()) {
            failAndHandOver(AdvertisementType::UnityAd);
            return;
        }
        Debug::log("Trying To Show Unity Ads");
        Debug::log("Showing Unity Ads");
        ads::VideoAds::show();
    } catch (const std::exception& e) {
        // The service's errors end the event without an interstitial.
        Debug::logWarning("Unity Ads error swallowed: ", e.what());
    }
}

void AdInitializer::ShowAppLovinInterstetial() {
    if (isAdsRemoved()) return;
    if (ads::AppLovin::hasPreloadedInterstitial()) {
        Debug::log("Has Interstitial");
        ads::AppLovin::showInterstitial();
        ads::AppLovin::preloadInterstitial();
        return;
    }
    // failAndHandOver returns after the rest of the chain has run, so this preload comes after the
    // other networks were tried. At the failure limit it returns false and no preload is
    // requested.
    if (failAndHandOver(AdvertisementType::AppLovin)) ads::AppLovin::preloadInterstitial();
}

void AdInitializer::ShowAdColonyInterstetial() {
    if (isAdsRemoved()) return;
    if (AdColonyAdHandler::HasPreloadedInter()) {
        AdColonyAdHandler::PlayAd();
        return;
    }
    failAndHandOver(AdvertisementType::AdColony);
}

void AdInitializer::ShowVungleAd() {
    if (isAdsRemoved()) return;
    if (VungleAdHandler::HasCachedAd()) {
        VungleAdHandler::ShowVideoAd();
        return;
    }
    failAndHandOver(AdvertisementType::Vungle);
}

// Failures and hand-over -------------------------------------------------------------------------

bool AdInitializer::failAndHandOver(AdvertisementType failed) {
    if (!IncrementAndTestFailure()) {
        Debug::log("Reached Failure Limit, NO AD SHOWN");
        return false;
    }
    ShowAdOnAdFailure(failed);
    // True says that the chain was passed on, not that an ad was shown.
    return true;
}

// Counts first and compares afterwards: with a limit of 10, failures 1 to 9 return true and the
// tenth returns false.
bool AdInitializer::IncrementAndTestFailure() {
    CurrentFailureIndex = CurrentFailureIndex + 1;
    Debug::log("Ads Failed Till Now ", CurrentFailureIndex.get());
    return CurrentFailureIndex < TotalFailuresToTest;
}

// Gives the entry after the failed network and wraps at the end: with Admob, UnityAd, AppLovin on
// the stack, UnityAd leads to AppLovin and AppLovin to Admob. A network not on the stack leads to
// Vungle, which also covers an empty stack, so front() is reached only when there is an entry. The
// search stops at the first match, so what follows a repeated entry's second place is not reached
// from that network.
AdvertisementType AdInitializer::FindNextAdEventToShowOnAdEventFailure(AdvertisementType failed) {
    static const std::vector<AdvertisementType> kDefaultStack = AdSettingsModel::defaultFailureStack();
    const AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
    const std::vector<AdvertisementType>& stack = handler ? handler->FailureStack : kDefaultStack;
    auto it = std::find(stack.begin(), stack.end(), failed);
    if (it == stack.end()) return AdvertisementType::Vungle;
    ++it;
    return it == stack.end() ? stack.front() : *it;
}

void AdInitializer::ShowAdOnAdFailure(AdvertisementType failed) {
    // Tested before counting: with a failure limit of 10, twenty hand-overs go through and the
    // next is refused.
    if (handOversThisEvent >= 2 * TotalFailuresToTest) {
        Debug::log("Reached Hand Over Limit, NO AD SHOWN");
        return;
    }
    handOversThisEvent = handOversThisEvent + 1;
    const AdvertisementType next = FindNextAdEventToShowOnAdEventFailure(failed);
    Debug::log("Next Ad To Show After Failure of ", nameOf(failed), " is ", nameOf(next));
    // Going through ShowAdWithAdEvent would stop the chain, because LastTime was just set and the
    // difference would be about 0.
    ShowAdWithAdEventUnconditionally(next);
}

// Icon ads -------------------------------------------------------------------------------------

void AdInitializer::ShowIconAdWithEventType(AdvertisementEventType eventType) {
    const AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
    // The icon ad is a separate question to the handler, so it can appear along with an
    // interstitial, and the delay gate plays no part in it.
    if (handler && handler->TestExistanceIconAdAtAdEvent(eventType)) ShowIconAd();
}

void AdInitializer::ShowIconAd() {
    AdInitializer* controller = intance.get().get();
    if (!controller) {
        // Which scenes carry an ad controller is the scenes' choice (the gameplay scene does not).
        Debug::log("No ad controller in this scene; no icon ad shown");
        return;
    }
    if (!controller->IconAdGO) {
        Debug::logWarning("No icon ad template on the ad controller; no icon ad shown");
        return;
    }
    engine::instantiate(controller->IconAdGO);
    Debug::log("Showing Icon Ads");
}

// AdMob interstitial life cycle ------------------------------------------------------------------

void AdInitializer::CreateInterstitial() {
    Debug::log("Creating Admob Interstetial");
    AdInitializer* controller = intance.get().get();
    auto ad = ads::AdMobInterstitial::create(controller ? controller->adUnitIdIntestetial : std::string());
    // Static handlers: the interstitial outlives the scene of the controller that made it.
    ad->onClosed.addListener([] { OnInterClosed(); });
    ad->onLoaded.addListener([] { OnInterDidLoaded(); });
    ad->onFailedToLoad.addListener([](std::string reason) { OnInterFailedToLoad(reason); });
    interstitial = std::move(ad);
    // Has to come last: RequestInterstetial loads whatever the static holds, and with the handlers
    // already attached an early result is not missed.
    RequestInterstetial();
}

void AdInitializer::RequestInterstetial() {
    Debug::log("Requesting Admob Interstetial");
    if (const auto& ad = interstitial.get()) ad->load(ads::AdMobRequest{});
}

void AdInitializer::OnInterClosed() {
    Debug::log("Inter did closed....");
    // A shown interstitial is used up, so the next one is requested as soon as this one closes.
    RequestInterstetial();
}

void AdInitializer::OnInterDidLoaded() {
    Debug::log("Inter did Loaded....");
}

// Does not request again by itself. The next ShowAdmobIntestetial that finds nothing loaded does
// so, which ties retries to game events instead of looping while the network is down.
void AdInitializer::OnInterFailedToLoad(const std::string& reason) {
    Debug::log("Inter did Failed To Load....");
    Debug::log("AdMob interstitial: ", reason);
}

} // namespace game
