#pragma once
// The AdColony adapter: it registers the SDK's event handlers once, configures the SDK with the
// application identifier and its two zones, and keeps the interstitial last reported ready (and
// the banner view last loaded). Used through its static operations; placed on a scene object, it
// starts the SDK itself when first enabled. The "NonStatic" variants are for buttons.

#include "engine/ads/AdColony.h"
#include "engine/core/Component.h"
#include "AdState.h"

namespace game {

class AdColonyAdHandler : public engine::Behaviour {
    SD_COMPONENT(AdColonyAdHandler, engine::Behaviour)

public:
    inline static constexpr AdStateField<&AdState::adColonyAd> Ad{};
    inline static constexpr AdStateField<&AdState::adColonyAdView> adView{};

    void start() override;

    static void InitializeAdColony();
    static void ConfigureAds();
    static void RequestAdInter();
    static void RequestAdCurrency();
    static bool HasPreloadedInter();
    static void PlayAd();
    static void RequestAdBanner();
    static void ShowBanner();
    static void HideBanner();
    static bool HasBanner();

    void InitializeAdColonyNonStatic() { InitializeAdColony(); }
    void ConfigureAdsNonStatic() { ConfigureAds(); }
    void RequestAdInterNonStatic() { RequestAdInter(); }
    void RequestAdCurrencyNonStatic() { RequestAdCurrency(); }
    void HasPreloadedInterNonStatic();
    void PlayAdNonStatic() { PlayAd(); }
    void RequestAdBannerNonStatic() { RequestAdBanner(); }
    void ShowBannerNonStatic() { ShowBanner(); }
    void HideBannerNonStatic() { HideBanner(); }
    void HasBannerNonStatic();

    static void bindMethods(engine::MethodTable& t);

private:
    /// The handlers go in once per process, however many times the SDK is started.
    inline static constexpr AdStateField<&AdState::adColonyHandlersRegistered> s_areHandlersRegistered{};
};

} // namespace game
