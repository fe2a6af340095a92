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

AppLovinState& appLovinState() {
    return AdSandbox::of(Engine::current()).state<AppLovinState>();
}
const NetworkSandbox& appLovinSandbox() {
    return AdSandbox::of(Engine::current()).network(AppLovin::kNetwork);
}

// Events reach the receiver in a later frame, by its name, as a named message.
void report(const char* event) {
    AdSandbox::of(Engine::current()).after(0.0, [event] {
        const std::string& receiver = appLovinState().receiver;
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
    if (appLovinState().isInitialized) return true;
    Debug::logWarning("AppLovin sandbox: ", what, " before the SDK was started");
    return false;
}

void refreshBanner() {
    AppLovinState& s = appLovinState();
    if (s.bannerSlot)
        AdSandbox::of(Engine::current()).setBannerVisible(s.bannerSlot, s.isBannerLoaded && s.isBannerShown);
}

// Loads one ad of a kind; `loading` and `loaded` are the state's flags for that kind.
void preload(bool AppLovinState::*loading, bool AppLovinState::*loaded, const char* ready,
             const char* noFill) {
    if (!isStarted("a preload")) return;
    AppLovinState& s = appLovinState();
    if (s.*loading || s.*loaded) return;
    s.*loading = true;
    AdSandbox::of(Engine::current()).after(appLovinSandbox().loadSeconds, [loading, loaded, ready, noFill] {
        AppLovinState& now = appLovinState();
        now.*loading = false;
        now.*loaded = appLovinSandbox().fill;
        report(now.*loaded ? ready : noFill);
    });
}

void showLoaded(bool AppLovinState::*loaded, AdKind kind, const char* shown, const char* notReady,
                const char* closed) {
    if (!isStarted("a show")) return;
    AppLovinState& s = appLovinState();
    if (!(s.*loaded) ||
        !AdSandbox::of(Engine::current()).present(AppLovin::kNetwork, kind, [closed] { report(closed); })) {
        report(notReady);
        return;
    }
    s.*loaded = false;
    report(shown);
}

} // namespace

void AppLovin::setSdkKey(std::string key) {
    appLovinState().sdkKey = std::move(key);
}

void AppLovin::initializeSdk() {
    AppLovinState& s = appLovinState();
    if (s.sdkKey.empty()) {
        Debug::logWarning("AppLovin sandbox: no SDK key, the SDK is not started");
        return;
    }
    if (!s.isInitialized) Debug::log("AppLovin sandbox: initialised");
    s.isInitialized = true;
}

bool AppLovin::isInitialized() {
    return appLovinState().isInitialized;
}

void AppLovin::preloadInterstitial() {
    preload(&AppLovinState::isInterstitialLoading, &AppLovinState::hasInterstitial, Events::InterstitialReady,
            Events::InterstitialNoFill);
}

bool AppLovin::hasPreloadedInterstitial() {
    return appLovinState().hasInterstitial;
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
    return appLovinState().hasRewarded;
}

void AppLovin::showRewardedInterstitial() {
    showLoaded(&AppLovinState::hasRewarded, AdKind::Rewarded, Events::RewardedShown, Events::RewardedNotReady,
               Events::RewardedClosed);
}

void AppLovin::setAdPosition(float x, float y) {
    appLovinState().bannerX = x;
    appLovinState().bannerY = y;
}

void AppLovin::showAd() {
    if (!isStarted("a banner")) return;
    AppLovinState& s = appLovinState();
    if (!s.bannerSlot) s.bannerSlot = AdSandbox::of(Engine::current()).addBanner(kNetwork);
    s.isBannerShown = true;
    if (!s.isBannerLoaded && !s.isBannerLoading) {
        s.isBannerLoading = true;
        AdSandbox::of(Engine::current()).after(appLovinSandbox().loadSeconds, [] {
            AppLovinState& now = appLovinState();
            now.isBannerLoading = false;
            now.isBannerLoaded = appLovinSandbox().bannerFill;
            refreshBanner();
            report(now.isBannerLoaded ? Events::BannerReady : Events::BannerLoadFailed);
        });
    }
    refreshBanner();
}

void AppLovin::hideAd() {
    appLovinState().isBannerShown = false;
    refreshBanner();
}

bool AppLovin::isBannerOnScreen() {
    return appLovinState().isBannerLoaded && appLovinState().isBannerShown;
}

void AppLovin::setEventReceiver(std::string objectName) {
    appLovinState().receiver = std::move(objectName);
}

} // namespace engine::ads
