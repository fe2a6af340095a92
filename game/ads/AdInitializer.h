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
// The state the static names below reach lives in the engine's ad record (AdState.h). The ad
// settings document fills the dialogue texts and versions, the icon list and the icon delay; the
// dialogue schedule, the delay gate and the failure counting keep the rest.

#include "AdState.h"
#include "AdvertisementEventType.h"
#include "AdvertisementType.h"
#include "ApplicationBrand.h"
#include "IconAd.h"
#include "engine/ads/ShowResult.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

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
    // Editor-set. A new controller starts with the identifiers asset's values; InitializeIds
    // copies them again (with the document's changes) before any network starts.
    SD_PROPERTY(engine::PrefabRef, IconAdGO);
    SD_PROPERTY(std::string, FLURRY_API_ANDROID);
    SD_PROPERTY(std::string, FLURRY_API_IOS);
    SD_PROPERTY(std::string, UNITY_ADS);
    SD_PROPERTY(std::string, UNITY_PROJECT_ID);
    SD_PROPERTY(std::string, adUnitId);
    SD_PROPERTY(std::string, adUnitIdIntestetial);

    AdInitializer();

    // The controller's part of the ad record (AdState.h), under its static names.
    inline static constexpr AdStateField<&AdState::DailyRewardCheck> DailyRewardCheck{};
    inline static constexpr AdStateField<&AdState::AllowedChartboostInitialization> AllowedChartboostInitialization{};
    inline static constexpr AdStateField<&AdState::ShouldShowUpdateDialogue> ShouldShowUpdateDialogue{};
    inline static constexpr AdStateField<&AdState::ShouldShowPrivacyDialogue> ShouldShowPrivacyDialogue{};
    inline static constexpr AdStateField<&AdState::ShouldShowInformationDialogue> ShouldShowInformationDialogue{};
    inline static constexpr AdStateField<&AdState::WillShowInformationDialogue> WillShowInformationDialogue{};
    inline static constexpr AdStateField<&AdState::InformationDialogueText> InformationDialogueText{};
    inline static constexpr AdStateField<&AdState::InformationDialogueHeading> InformationDialogueHeading{};
    inline static constexpr AdStateField<&AdState::InformationDialogueVersion> InformationDialogueVersion{};
    inline static constexpr AdStateField<&AdState::WillShowPrivacyDialogue> WillShowPrivacyDialogue{};
    inline static constexpr AdStateField<&AdState::UpdateDialogueVersion> UpdateDialogueVersion{};
    inline static constexpr AdStateField<&AdState::UpdateDialogueText> UpdateDialogueText{};
    inline static constexpr AdStateField<&AdState::PrivacyDialogueText> PrivacyDialogueText{};
    inline static constexpr AdStateField<&AdState::PrivacyDialogueURL> PrivacyDialogueURL{};
    inline static constexpr AdStateField<&AdState::UpdateDialogueSkipCount> UpdateDialogueSkipCount{};
    inline static constexpr AdStateField<&AdState::WillShowUpdateDialogueOnMainMenu> WillShowUpdateDialogueOnMainMenu{};
    inline static constexpr AdStateField<&AdState::TotalFailuresToTest> TotalFailuresToTest{};
    inline static constexpr AdStateField<&AdState::CurrentFailureIndex> CurrentFailureIndex{};
    inline static constexpr AdStateField<&AdState::AD_SHOW_DELAY> AD_SHOW_DELAY{};
    inline static constexpr AdStateField<&AdState::interstitial> interstitial{};
    inline static constexpr AdStateField<&AdState::bannerView> bannerView{};
    inline static constexpr AdStateField<&AdState::initialized> initialized{};
    inline static constexpr AdStateField<&AdState::intance> intance{};
    inline static constexpr AdStateField<&AdState::LastTime> LastTime{};
    inline static constexpr AdStateField<&AdState::Icons> Icons{};
    inline static constexpr AdStateField<&AdState::DelayPerIconAd> DelayPerIconAd{};
    inline static constexpr AdStateField<&AdState::SelectedBrand> SelectedBrand{};
    inline static constexpr AdStateField<&AdState::handOversThisEvent> handOversThisEvent{};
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
    SD_PROPERTY_TABLE_IN_SOURCE;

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
