// Operations bound to buttons and purchases: wallet credits, unlocks, removal of ads, links to
// the brand's pages, the privacy page and the store listing, and a few getters.
#include "AdInitializer.h"
#include "ORVASettings.h"
#include "StoreLinks.h"
#include "StoreListing.h"
#include "engine/ads/AdMob.h"
#include "engine/core/Engine.h"
#include "game/state/PrefKeys.h"

#include <cstdint>
#include <limits>
#include "game/state/Wallet.h"

namespace game {

using engine::Debug;
namespace keys = state::keys;

namespace {

// A credit never wraps a wallet round to a negative balance; it stops at the largest amount.
// A pack from the store is a purchase to the player (it rings as one); the video's coins are a
// reward.
void credit(const state::IntKey& key, std::int32_t amount,
            std::uint64_t state::TradeCounts::*kind = &state::TradeCounts::purchases) {
    const std::int64_t total = static_cast<std::int64_t>(key.get()) + amount;
    state::setWallet(key,
                     static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max())),
                     state::walletwriters::kReward);
    state::countTrade(kind);
    state::announceTrade(state::creditText(amount, &key == &keys::TotalDiamonds ? "DIAMONDS" : "COINS"));
}

// The link is passed as a pointer to member, so a button names only the field it wants. The brand
// itself is looked up at the press, and a brand selected later is picked up without rebinding
// anything.
void openBrandLink(std::string ApplicationBrand::*link) {
    const auto& brand = AdInitializer::SelectedBrand.get();
    // Until a brand is selected there is nothing to dereference; the press then ends with a
    // warning and opens no page.
    if (!brand) {
        Debug::logWarning("No brand selected yet; no link to open");
        return;
    }
    StoreLinks::open((*brand).*link);
}

} // namespace

void AdInitializer::PurchaseCoinsVideoPlay() {
    credit(keys::TotalCoins, 1000, &state::TradeCounts::rewards);
}
void AdInitializer::PurchaseCoinsOne() {
    credit(keys::TotalCoins, 20000);
}
void AdInitializer::PurchaseCoinsTwo() {
    credit(keys::TotalCoins, 60000);
}
void AdInitializer::PurchaseCoinsThree() {
    credit(keys::TotalCoins, 100000);
}
void AdInitializer::PurchaseCoinsFour() {
    credit(keys::TotalCoins, 150000);
}
void AdInitializer::PurchaseCoinsFive() {
    credit(keys::TotalCoins, 5000000);
}
void AdInitializer::PurchaseDiamondsOne() {
    credit(keys::TotalDiamonds, 5);
}
void AdInitializer::PurchaseDiamondsTwo() {
    credit(keys::TotalDiamonds, 10);
}
void AdInitializer::PurchaseDiamondsThree() {
    credit(keys::TotalDiamonds, 20);
}
void AdInitializer::PurchaseDiamondsFour() {
    credit(keys::TotalDiamonds, 40);
}
void AdInitializer::PurchaseDiamondsFive() {
    credit(keys::TotalDiamonds, 100);
}

void AdInitializer::UnlockAllItems() {
    if (keys::UnlockAll.get() != 1) keys::UnlockAll.set(1);
    state::countTrade(&state::TradeCounts::purchases);
    state::announceTrade("EVERYTHING UNLOCKED");
}

void AdInitializer::UnlockAllLevels() {
    keys::UnlockedLevelsCount.set(keys::TotalLevels.get());
    state::countTrade(&state::TradeCounts::purchases);
    state::announceTrade("ALL LEVELS UNLOCKED");
}

void AdInitializer::DisableAllAds() {
    if (isAdsRemoved()) {
        state::announceTrade("ADS ALREADY REMOVED");
        return;
    }
    keys::RemoveAds.set(1);
    state::countTrade(&state::TradeCounts::purchases);
    state::announceTrade("ADS REMOVED");
    HideBannerView();
    if (auto& banner = bannerView.get()) {
        banner->destroy();
        banner.reset();
    }
    if (auto& ad = interstitial.get()) {
        ad->destroy();
        ad.reset();
    }
}

void AdInitializer::MoreAppsButtonPress() {
    openBrandLink(&ApplicationBrand::MoreAppURL_Android);
}
void AdInitializer::FBButtonClick() {
    openBrandLink(&ApplicationBrand::FB_URL);
}
void AdInitializer::TwitterButtonClick() {
    openBrandLink(&ApplicationBrand::Twitter_URL);
}
void AdInitializer::GPlusButtonClick() {
    openBrandLink(&ApplicationBrand::GPlus_URL);
}

void AdInitializer::PrivacyPolicyButtonPress() {
    // This address has its own static value and does not come from the selected brand, so the
    // button works before a brand is chosen.
    Debug::log("Opening URL ", PrivacyDialogueURL.get());
    StoreLinks::open(PrivacyDialogueURL.get());
}

void AdInitializer::RateUsButtonPress() {
    StoreLinks::open(StoreListing::url());
}

std::string AdInitializer::GetbundleIdentifier() {
    return ORVASettings::getANDROID_PACKAGE();
}
std::string AdInitializer::GetbundleVersion() {
    return ORVASettings::getBUNDLE_VERSION();
}
std::string AdInitializer::GetproductName() {
    return ORVASettings::getNAME();
}

void AdInitializer::LogFlurryEvent(const std::string& eventName) {
    logFlurryEvent(eventName);
}

void AdInitializer::logFlurryEvent(const std::string& eventName) {
    Debug::log("Trying to Log Flurry Event ", eventName);
}

void AdInitializer::StoreSceneEntred() {
    logFlurryEvent("Store Scene");
}

} // namespace game
