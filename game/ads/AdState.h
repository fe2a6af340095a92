#pragma once
// What the ad layer knows at any moment, in one record: the ad settings document in force (events,
// failure stack, brand name, icons, dialogue texts), the controller's progress through its
// start-up, the delay gate and the failure counting, the networks' objects and the adapters'
// registrations. One record lives per Engine (Engine::local), so a new engine starts from the
// initial values below exactly as a new process does, and nothing survives it.
//
// The classes of the ad layer keep their familiar static names (AdInitializer::Icons,
// AdColonyAdHandler::Ad, ...) as thin accessors into this record (AdStateField); the settings
// document reaches it through one call, AdState::apply.

#include "AdSettingsModel.h"
#include "AdvertisementEvent.h"
#include "AdvertisementType.h"
#include "IconAd.h"
#include "engine/ads/AdColony.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/net/WebRequest.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::ads {
class AdMobBanner;
class AdMobInterstitial;
} // namespace engine::ads

namespace game {

class AdInitializer;
class AdvertisementHandler;
class ORVASettings;
struct ApplicationBrand;

struct AdState {
    // The settings document in force ---------------------------------------------------------
    std::vector<AdvertisementEvent> AdEvents;
    std::vector<AdvertisementType> FailureStack;
    std::string ApplicationBrandNameSTR;
    std::vector<IconAd> Icons;
    float DelayPerIconAd = 0.0f;

    // Service dialogues: what the document asks for, and what this run will still show ---------
    bool ShouldShowUpdateDialogue = false;
    bool ShouldShowPrivacyDialogue = false;
    bool ShouldShowInformationDialogue = false;
    bool WillShowInformationDialogue = false;
    bool WillShowPrivacyDialogue = false;
    bool WillShowUpdateDialogueOnMainMenu = false;
    std::string InformationDialogueText;
    std::string InformationDialogueHeading;
    float InformationDialogueVersion = 0.0f;
    float UpdateDialogueVersion = 0.0f;
    std::string UpdateDialogueText;
    std::int32_t UpdateDialogueSkipCount = 0;
    std::string PrivacyDialogueText;
    std::string PrivacyDialogueURL;

    // The controller's start-up ----------------------------------------------------------------
    bool DailyRewardCheck = false;
    bool AllowedChartboostInitialization = false;
    bool initialized = false;
    engine::Ref<AdInitializer> intance;
    /// The brand record in use; the same object as the identifiers asset's Brand once the
    /// controller has started.
    std::shared_ptr<ApplicationBrand> SelectedBrand;
    /// The identifiers asset (made from its resource on first use).
    std::shared_ptr<ORVASettings> settings;
    /// The document's reader and downloader, made on first use.
    std::shared_ptr<AdvertisementHandler> handler;
    /// Timeouts and size cap of the document downloads.
    engine::net::RequestOptions DownloadOptions;

    // Interstitials: the delay gate and the hand-over chain --------------------------------------
    float AD_SHOW_DELAY = 0.0f;
    float LastTime = -1.0f;
    std::int32_t TotalFailuresToTest = 10;
    std::int32_t CurrentFailureIndex = 0;
    /// Hand-overs made for the current event, counted or not. A failure stack whose Chartboost
    /// entries lead only to Chartboost would hand over for ever, since those hand-overs count no
    /// failure; twice the failure limit is more than any other chain can make.
    std::int32_t handOversThisEvent = 0;

    // The networks' objects and the adapters' registrations --------------------------------------
    std::shared_ptr<engine::ads::AdMobInterstitial> interstitial;
    std::shared_ptr<engine::ads::AdMobBanner> bannerView;
    engine::ads::AdColonyInterstitialRef adColonyAd;
    engine::ads::AdColonyAdViewRef adColonyAdView;
    bool adColonyHandlersRegistered = false;
    bool vungleHandlersRegistered = false;
    std::string adColonyAppID{"app7c3e91a04f5b28d6e1"};
    std::string adColonyInterstitialZoneID{"vz2b8f4d61c09e7a35f4b1c8"};
    std::string adColonyCurrencyZoneID{"vz91d0c47e2a6f83b5d7"};
    std::string adColonyBannerZoneID{"vz5e2a7c19f04b6d83a2"};
    /// The bridge object that started last (scripts of the second scripting language).
    engine::Ref<engine::GameObject> scriptBridgeTarget;

    /// The record of the running engine.
    static AdState& current() { return engine::Engine::current().local<AdState>(); }

    /// Takes a document that was read in full: its events, failure stack, brand name, icons and
    /// dialogue sections, and the identifiers it gives a value to (into the identifiers asset).
    /// A document without a dialogue section leaves the earlier values: sections only switch on.
    void apply(AdSettingsModel model);
};

/// One field of the running engine's ad record under a class's static name: reads, writes and
/// `->` go to the field (AdInitializer::Icons.get().size(), AdColonyAdHandler::Ad->show()).
template <auto Field>
class AdStateField {
    template <class C, class T>
    static T fieldType(T C::*);

public:
    using Value = decltype(fieldType(Field));

    Value& get() const { return AdState::current().*Field; }
    operator Value&() const { return get(); }
    template <class U>
    const AdStateField& operator=(U&& value) const {
        get() = std::forward<U>(value);
        return *this;
    }
    Value& operator->() const { return get(); }
};

} // namespace game
