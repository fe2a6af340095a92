#pragma once
// AdInitializer: the ad mediation controller. A behaviour in the menu scenes that runs the
// advertising start-up once per process, and a class of static state and operations that every
// game moment calls to ask for an ad. Sections of the class (and of its source files):
//
//   start-up         AdInitializer.cpp            settings, document, brand, identifiers, networks
//   interstitials    AdInitializerInterstitials   per-event choice, delay gate, hand-over chain
//   banners          AdInitializerBanners         AppLovin first, AdMob as the fallback
//   rewarded videos  AdInitializerRewarded        the coin variant pays 1000 on a finished video
//   wallet, links    AdInitializerOperations      credits, unlocks, brand and store links
//   entry points     AdInitializerEntryPoints     one static operation per game moment
//
// The process-wide state below goes back to its initial value with every new Engine. The ad
// settings document fills the dialogue texts and versions, the icon list and the icon delay; the
// dialogue schedule, the delay gate and the failure counting keep the rest.

#include "AdvertisementEventType.h"
#include "AdvertisementType.h"
#include "ApplicationBrand.h"
#include "IconAd.h"
#include "engine/ads/ShowResult.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessStatic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ads {
class AdMobBanner;
class AdMobInterstitial;
} // namespace engine::ads

namespace game {

class AdInitializer : public engine::Behaviour {
    SD_COMPONENT(AdInitializer, engine::Behaviour)

public:
    template <class T> using Static = engine::ProcessStatic<T>;

    // Editor-set. A new controller starts with the identifiers asset's values; InitializeIds
    // copies them again (with the document's changes) before any network starts.
    engine::PrefabRef IconAdGO;
    std::string FLURRY_API_ANDROID;
    std::string FLURRY_API_IOS;
    std::string UNITY_ADS;
    std::string UNITY_PROJECT_ID;
    std::string adUnitId;
    std::string adUnitIdIntestetial;

    AdInitializer();

    inline static Static<bool> DailyRewardCheck{false};
    inline static Static<bool> AllowedChartboostInitialization{false};
    inline static Static<bool> ShouldShowUpdateDialogue{false};
    inline static Static<bool> ShouldShowPrivacyDialogue{false};
    inline static Static<bool> ShouldShowInformationDialogue{false};
    inline static Static<bool> WillShowInformationDialogue{false};
    inline static Static<std::string> InformationDialogueText;
    inline static Static<std::string> InformationDialogueHeading;
    inline static Static<float> InformationDialogueVersion{0.0f};
    inline static Static<bool> WillShowPrivacyDialogue{false};
    inline static Static<float> UpdateDialogueVersion{0.0f};
    inline static Static<std::string> UpdateDialogueText;
    inline static Static<std::string> PrivacyDialogueText;
    inline static Static<std::string> PrivacyDialogueURL;
    inline static Static<std::int32_t> UpdateDialogueSkipCount{0};
    inline static Static<bool> WillShowUpdateDialogueOnMainMenu{false};
    inline static Static<std::int32_t> TotalFailuresToTest{10};
    inline static Static<std::int32_t> CurrentFailureIndex{0};
    inline static Static<float> AD_SHOW_DELAY{0.0f};
    inline static Static<std::shared_ptr<engine::ads::AdMobInterstitial>> interstitial;
    inline static Static<std::shared_ptr<engine::ads::AdMobBanner>> bannerView;
    inline static Static<bool> initialized{false};
    inline static Static<engine::Ref<AdInitializer>> intance;
    inline static Static<float> LastTime{-1.0f};
    inline static Static<std::vector<IconAd>> Icons;
    inline static Static<float> DelayPerIconAd{0.0f};
    /// The brand record in use; the same object as the identifiers asset's Brand once the
    /// controller has started.
    inline static Static<std::shared_ptr<ApplicationBrand>> SelectedBrand;

    /// Hand-overs made for the current event, counted or not. A failure stack whose Chartboost
    /// entries lead only to Chartboost would hand over for ever, since those hand-overs count no
    /// failure; twice the failure limit is more than any other chain can make.
    inline static Static<std::int32_t> handOversThisEvent{0};
    /// The placement of the rewarded videos.
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    // Start-up ------------------------------------------------------------------------------
    void start() override;
    static void InitializeSettings();
    /// The ad settings document's step of the start-up is over (applied or failed).
    static void AdFileDidLoaded();
    void InitializeApplicationBrand();
    /// The brand document's step is over: identifiers, dialogue schedule, networks.
    static void InitializeAndLoadAllAds();
    static void InitializeIdsStatic();
    static void LoadAdsStatic();
    void InitializeIds();
    void LoadAds();

    // Interstitials ------------------------------------------------------------------------
    static void ShowAdWithEventType(AdvertisementEventType eventType);
    static void ShowAdWithAdEvent(AdvertisementType adType);
    static void ShowAdWithAdEventUnconditionally(AdvertisementType adType);
    static void ShowAdmobIntestetial();
    static void ShowChartboost();
    static void ShowUnityAds();
    static void ShowAppLovinInterstetial();
    static void ShowAdColonyInterstetial();
    static void ShowVungleAd();
    static void ShowAdOnAdFailure(AdvertisementType failed);
    static AdvertisementType FindNextAdEventToShowOnAdEventFailure(AdvertisementType failed);
    static bool IncrementAndTestFailure();
    static void ShowIconAdWithEventType(AdvertisementEventType eventType);
    static void ShowIconAd();
    static void ShowCBMoreApps() {}

    // AdMob interstitial life cycle
    static void CreateInterstitial();
    static void RequestInterstetial();
    static void OnInterClosed();
    static void OnInterDidLoaded();
    static void OnInterFailedToLoad(const std::string& reason);

    // Banners ------------------------------------------------------------------------------
    static void CreateAdmobBanner();
    static void OnBannerFailedToLoad(const std::string& reason);
    static void ShowBannerView();
    static void HideBannerView();
    /// AppLovin reports its events by name to this controller's scene object.
    void onAppLovinEventReceived(const std::string& eventName);
    static void ApplovinBannerFailed();

    // Rewarded videos ----------------------------------------------------------------------
    static bool CanShowUnityAdIncentivized();
    static void ShowUnityAdIncentivizedGetCoins();
    static void ShowUnityAdIncentivized();
    /// Reports true for a finished video, false for a skipped or failed one (at once when none
    /// is ready).
    static void ShowUnityAdIncentivized(std::function<void(bool)> callback);
    static void HandleShowResultGetCoins(engine::ads::ShowResult result);
    static void HandleShowResult(engine::ads::ShowResult result);

    // Wallet, unlocks, links and small operations --------------------------------------------
    static void PurchaseCoinsVideoPlay();
    static void PurchaseCoinsOne();
    static void PurchaseCoinsTwo();
    static void PurchaseCoinsThree();
    static void PurchaseCoinsFour();
    static void PurchaseCoinsFive();
    static void PurchaseDiamondsOne();
    static void PurchaseDiamondsTwo();
    static void PurchaseDiamondsThree();
    static void PurchaseDiamondsFour();
    static void PurchaseDiamondsFive();
    static void UnlockAllItems();
    static void UnlockAllLevels();
    static void DisableAllAds();
    static void MoreAppsButtonPress();
    static void FBButtonClick();
    static void TwitterButtonClick();
    static void GPlusButtonClick();
    static void PrivacyPolicyButtonPress();
    static void RateUsButtonPress();
    static std::string GetbundleIdentifier();
    static std::string GetbundleVersion();
    static std::string GetproductName();
    void LogFlurryEvent(const std::string& eventName);
    static void StoreSceneEntred();
    static void StartGamePlay();

    // Entry points: one per game moment ------------------------------------------------------
    static void ShowGameStartedAdd();
    static void ShowStartButtonPressAdd();
    static void ShowSelectionScreenEntredAd();
    static void ShowGamePlayStartAdd();
    static void ShowGamePausedAdd();
    static void ShowGameCompleteScreenAdd();
    static void ShowGameFaillScreenAdd();
    static void ShowBackToMainMenuScreenAdd();
    static void ShowMainMenuExitDialogueAdd();
    static void ShowGameplayExitDialogueAdd();

    // Message targets: the entry points by named message, and for buttons.
    void ShowStartButtonPressAddNonStatic() { ShowStartButtonPressAdd(); }
    void ShowGamePlayStartAddNonStatic() { ShowGamePlayStartAdd(); }
    void ShowGamePausedAddNonStatic() { ShowGamePausedAdd(); }
    void ShowGameCompleteScreenAddNonStatic() { ShowGameCompleteScreenAdd(); }
    void ShowGameFaillScreenAddNonStatic() { ShowGameFaillScreenAdd(); }
    void ShowBackToMainMenuScreenAddNonStatic() { ShowBackToMainMenuScreenAdd(); }
    void ShowSelectionScreenEntredAdNonStatic() { ShowSelectionScreenEntredAd(); }
    void ShowGameStartedAddNonStatic() { ShowGameStartedAdd(); }
    void ShowBannerViewNonStatic() { ShowBannerView(); }
    void HideBannerViewNonStatic() { HideBannerView(); }

    static void bindMethods(engine::MethodTable& t);
    static void bindProperties(engine::PropertyTable& t);

private:
    /// The analytics line of an event; no analytics call is made.
    static void logFlurryEvent(const std::string& eventName);
    /// Reports a watched game event to the rating scheduler, when one runs.
    static void reportRatingEvent(const char* eventName);
    /// A network with nothing to show: count it, then hand over, or stop at the limit.
    static bool failAndHandOver(AdvertisementType failed);
    static bool isAdsRemoved();
};

} // namespace game
