/*
 * Implements the AppLovin calls on top of AdSandbox, which holds their state per engine, delays
 * their answers and shows their ads. A key and then initializeSdk() must come before preloading or
 * showing; until then those calls log a warning and do nothing. Interstitial and rewarded ads
 * share preload() and showLoaded(), which pick the flags of a kind through member pointers. The
 * banner has its own slot and flags, and refreshBanner() combines them into what is visible.
 */
#include "AppLovin.h"

#include "AdSandbox.h"

namespace engine::ads {

namespace {

using Events = AppLovinEventNames;

// For each preloaded kind, the loading and has flags are never both true: preload() starts only
// when both are false, and its answer clears the first before setting the second. bannerSlot is 0
// until the first showAd() that finds the SDK started.
struct AppLovinState {
    std::string sdkKey;
    std::string receiver;
    bool isInitialized = false;
    // One preloaded ad of each kind.
    bool isInterstitialLoading = false;
    bool hasInterstitial = false;
    bool isRewardedLoading = false;
    bool hasRewarded = false;
    // The banner.
    int bannerSlot = 0;
    bool isBannerLoading = false;
    bool isBannerLoaded = false;
    bool isBannerShown = false;
    float bannerX = 0.0f, bannerY = 0.0f;
};

AppLovinState& state() {
    return AdSandbox::current().state<AppLovinState>();
}
// Looked up at each use, so settings changed while running apply from the next read.
const NetworkSandbox& sandboxOf() {
    return AdSandbox::current().network(AppLovin::kNetwork);
}

// Events reach the receiver in a later frame, by its name, as a named message.
void report(const char* event) {
    // Only the pointer is captured, so event must outlive the call; the names passed in are static
    // constants.
    AdSandbox::current().after(0.0, [event] {
        const std::string& receiver = state().receiver;
        // With no receiver set, the event is dropped without a warning.
        if (receiver.empty()) return;
        GameObject* target = GameObject::find(receiver);
        if (!target) {
            Debug::logWarning("AppLovin sandbox: no object named '", receiver, "' to receive ", event);
            return;
        }
        target->sendMessage(AppLovin::kReceiverMessage, std::string(event));
    });
}

bool isStarted(const char* what) {
    if (state().isInitialized) return true;
    Debug::logWarning("AppLovin sandbox: ", what, " before the SDK was started");
    return false;
}

void refreshBanner() {
    AppLovinState& s = state();
    // hideAd() can come before any showAd(), when there is no slot to change.
    if (s.bannerSlot)
        AdSandbox::current().setBannerVisible(s.bannerSlot, s.isBannerLoaded && s.isBannerShown);
}

// Loads one ad of a kind; `loading` and `loaded` are the state's flags for that kind.
void preload(bool AppLovinState::*loading, bool AppLovinState::*loaded, const char* ready,
             const char* noFill) {
    if (!isStarted("a preload")) return;
    AppLovinState& s = state();
    // A repeated preload is ignored and reports no event of its own.
    if (s.*loading || s.*loaded) return;
    s.*loading = true;
    // The load time is read now but the fill only when the answer arrives, so changing fill during
    // a load decides how that load ends.
    AdSandbox::current().after(sandboxOf().loadSeconds, [loading, loaded, ready, noFill] {
        AppLovinState& now = state();
        now.*loading = false;
        now.*loaded = sandboxOf().fill;
        report(now.*loaded ? ready : noFill);
    });
}

// The closed event takes two trips through the queue, one for the sandbox's close callback and one
// for report(), so it arrives after the shown event, which is queued here.
void showLoaded(bool AppLovinState::*loaded, AdKind kind, const char* shown, const char* notReady,
                const char* closed) {
    if (!isStarted("a show")) return;
    AppLovinState& s = state();
    // The flag is tested first, so present() is not called without an ad. If another ad holds the
    // screen, present() refuses, notReady is reported and the loaded ad is kept for a later show.
    if (!(s.*loaded) ||
        !AdSandbox::current().present(AppLovin::kNetwork, kind, [closed] { report(closed); })) {
        report(notReady);
        return;
    }
    // The ad is used up, which lets preload() fetch another.
    s.*loaded = false;
    report(shown);
}

} // namespace

void AppLovin::setSdkKey(std::string key) {
    state().sdkKey = std::move(key);
}

void AppLovin::initializeSdk() {
    AppLovinState& s = state();
    // The key is only checked for being empty; any other text starts the SDK.
    if (s.sdkKey.empty()) {
        Debug::logWarning("AppLovin sandbox: no SDK key, the SDK is not started");
        return;
    }
    if (!s.isInitialized) Debug::log("AppLovin sandbox: initialised");
    s.isInitialized = true;
}

bool AppLovin::isInitialized() {
    return state().isInitialized;
}

void AppLovin::preloadInterstitial() {
    preload(&AppLovinState::isInterstitialLoading, &AppLovinState::hasInterstitial, Events::InterstitialReady,
            Events::InterstitialNoFill);
}

bool AppLovin::hasPreloadedInterstitial() {
    return state().hasInterstitial;
}

void AppLovin::showInterstitial() {
    showLoaded(&AppLovinState::hasInterstitial, AdKind::Interstitial, Events::InterstitialShown,
               Events::InterstitialNotReady, Events::InterstitialClosed);
}

void AppLovin::preloadRewardedInterstitial() {
    preload(&AppLovinState::isRewardedLoading, &AppLovinState::hasRewarded, Events::RewardedReady,
            Events::RewardedNoFill);
}

bool AppLovin::hasPreloadedRewardedInterstitial() {
    return state().hasRewarded;
}

void AppLovin::showRewardedInterstitial() {
    showLoaded(&AppLovinState::hasRewarded, AdKind::Rewarded, Events::RewardedShown, Events::RewardedNotReady,
               Events::RewardedClosed);
}

void AppLovin::setAdPosition(float x, float y) {
    state().bannerX = x;
    state().bannerY = y;
}

void AppLovin::showAd() {
    if (!isStarted("a banner")) return;
    AppLovinState& s = state();
    // The slot is made once and kept through hideAd(), so the banner holds its place among the
    // strips.
    if (!s.bannerSlot) s.bannerSlot = AdSandbox::current().addBanner(kNetwork);
    s.isBannerShown = true;
    if (!s.isBannerLoaded && !s.isBannerLoading) {
        s.isBannerLoading = true;
        // The answer follows bannerFill, not fill. If hideAd() was called during the load, the
        // banner stays hidden but its ready event is still reported.
        AdSandbox::current().after(sandboxOf().loadSeconds, [] {
            AppLovinState& now = state();
            now.isBannerLoading = false;
            now.isBannerLoaded = sandboxOf().bannerFill;
            refreshBanner();
            report(now.isBannerLoaded ? Events::BannerReady : Events::BannerLoadFailed);
        });
    }
    // Brings back at once a banner that loaded earlier and was hidden; for one still loading, the
    // answer makes it visible.
    refreshBanner();
}

void AppLovin::hideAd() {
    state().isBannerShown = false;
    refreshBanner();
}

bool AppLovin::isBannerOnScreen() {
    return state().isBannerLoaded && state().isBannerShown;
}

void AppLovin::setEventReceiver(std::string objectName) {
    state().receiver = std::move(objectName);
}

} // namespace engine::ads
