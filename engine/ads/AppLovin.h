#pragma once
// The AppLovin stand-in: an SDK key and start-up, one preloaded interstitial (and one rewarded
// interstitial), one banner at a set position, and events reported by name: each one is sent as
// the named message "onAppLovinEventReceived", with the event name as its argument, to the scene
// object registered as the receiver (found by its name when the event is delivered).

#include <string>
#include <string_view>

namespace engine::ads {

class AppLovin {
public:
    static constexpr const char* kNetwork = "AppLovin";
    static constexpr const char* kReceiverMessage = "onAppLovinEventReceived";
    /// Banner position constants: the left edge and the top edge of the screen.
    static constexpr float kAdPositionLeft = -20000.0f;
    static constexpr float kAdPositionTop = -40000.0f;

    static void setSdkKey(std::string key);
    /// Starts the SDK with the key set before; without a key it does not start.
    static void initializeSdk();
    static bool isInitialized();

    static void preloadInterstitial();
    static bool hasPreloadedInterstitial();
    /// Shows the preloaded interstitial; without one, reports INTERSTITIAL_NOT_READY.
    static void showInterstitial();

    static void preloadRewardedInterstitial();
    static bool hasPreloadedRewardedInterstitial();
    static void showRewardedInterstitial();

    static void setAdPosition(float x, float y);
    /// Shows the banner, loading it first when it has not loaded (again after a failed load).
    static void showAd();
    static void hideAd();
    static bool isBannerOnScreen();

    /// The scene object, by name, that receives the events.
    static void setEventReceiver(std::string objectName);
};

/// The event names this SDK reports. The game relies on "LOADBANNERFAILED" only.
struct AppLovinEventNames {
    static constexpr const char* InterstitialReady = "INTERSTITIAL_READY";
    static constexpr const char* InterstitialNoFill = "INTERSTITIAL_NO_FILL";
    static constexpr const char* InterstitialShown = "INTERSTITIAL_SHOWN";
    static constexpr const char* InterstitialNotReady = "INTERSTITIAL_NOT_READY";
    static constexpr const char* InterstitialClosed = "INTERSTITIAL_CLOSED";
    static constexpr const char* RewardedReady = "REWARDED_READY";
    static constexpr const char* RewardedNoFill = "REWARDED_NO_FILL";
    static constexpr const char* RewardedShown = "REWARDED_SHOWN";
    static constexpr const char* RewardedNotReady = "REWARDED_NOT_READY";
    static constexpr const char* RewardedClosed = "REWARDED_CLOSED";
    static constexpr const char* BannerReady = "BANNER_READY";
    static constexpr const char* BannerLoadFailed = "LOADBANNERFAILED";
};

} // namespace engine::ads
