#pragma once
// The AdColony stand-in: configuration with an application identifier and its zones,
// interstitials requested per zone and shown once, banner views, and the SDK's events, to which
// the game subscribes. A loaded interstitial may expire (SandboxSettings' ExpireSeconds).

#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ads {

struct AdColonyAppOptions {
    std::string userId;
    enum class Orientation { All, Portrait, Landscape } orientation = Orientation::All;
    std::vector<std::pair<std::string, std::string>> customOptions;
};

/// What the game tells the SDK about its audience (the game sends fixed sample values).
struct AdColonyUserMetadata {
    int age = 0;
    std::string gender;
    std::vector<std::string> interests;
    double latitude = 0.0, longitude = 0.0;
    std::string postalCode;
    int householdIncome = 0;
    std::string maritalStatus;
    std::string educationLevel;
    std::vector<std::pair<std::string, std::string>> customOptions;
};

struct AdColonyAdOptions {
    bool showPrePopup = false;
    bool showPostPopup = false;
};

struct AdColonyZone {
    std::string identifier;
    bool isEnabled = true;
};

struct AdColonyInterstitial {
    std::string zoneId;
    bool expired = false;
    bool isShown = false;
};
using AdColonyInterstitialRef = std::shared_ptr<AdColonyInterstitial>;

enum class AdColonyAdSize { Banner };
enum class AdColonyAdPosition { Top, TopLeft, Bottom };

class AdColonyAdView {
public:
    explicit AdColonyAdView(std::string zone) : zoneId(std::move(zone)) {}
    const std::string zoneId;
    void show();
    void hide();
    void destroy();
    bool isOnScreen() const { return m_isShown && !m_isDestroyed; }

private:
    friend class AdColony;
    int m_slot = 0;
    bool m_isShown = true;
    bool m_isDestroyed = false;
};
using AdColonyAdViewRef = std::shared_ptr<AdColonyAdView>;

class AdColony {
public:
    static constexpr const char* kNetwork = "AdColony";

    struct Events {
        Event<std::vector<AdColonyZone>> onConfigurationCompleted;
        Event<AdColonyInterstitialRef> onRequestInterstitial;
        Event<std::string> onRequestInterstitialFailedWithZone;
        Event<AdColonyInterstitialRef> onOpened;
        Event<AdColonyInterstitialRef> onClosed;
        Event<AdColonyInterstitialRef> onExpiring;
        Event<AdColonyInterstitialRef, std::string, int> onIAPOpportunity;
        Event<std::string, bool, std::string, int> onRewardGranted;
        Event<std::string, std::string> onCustomMessageReceived;
        Event<AdColonyAdViewRef> onAdViewLoaded;
        Event<AdColonyAdViewRef> onAdViewFailedToLoad;
    };
    /// The SDK's events (fresh for every engine).
    static Events& events();

    /// Configures the SDK; onConfigurationCompleted reports the zones it knows.
    static void configure(std::string appId, const AdColonyAppOptions& options,
                          const AdColonyUserMetadata& metadata, std::vector<std::string> zoneIds);
    static bool isConfigured();
    /// Answered by onRequestInterstitial or onRequestInterstitialFailedWithZone.
    static void requestInterstitialAd(std::string zoneId, const AdColonyAdOptions& options);
    /// Shows an interstitial that has neither been shown nor expired.
    static void showAd(const AdColonyInterstitialRef& ad);
    /// Answered by onAdViewLoaded or onAdViewFailedToLoad.
    static void requestAdView(std::string zoneId, AdColonyAdSize size, AdColonyAdPosition position,
                              const AdColonyAdOptions& options);
};

} // namespace engine::ads
