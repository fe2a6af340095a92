#include "MainMenuButtons.h"

#include "ORVAApplication.h"

#include "game/ads/AdInitializer.h"
#include "game/state/PrefKeys.h"

namespace game {

SD_PROPERTY_TABLE(MainMenuButtons)

void MainMenuButtons::bindMethods(engine::MethodTable& t) {
    t.bind("StartButtonPressed", &MainMenuButtons::StartButtonPressed);
    t.bind("StoreButtonPressed", &MainMenuButtons::StoreButtonPressed);
    t.bind("ProductsPurchaseButtonPressed", &MainMenuButtons::ProductsPurchaseButtonPressed);
    t.bind("ShowGameCompleteAd", &MainMenuButtons::ShowGameCompleteAd);
    t.bind("CloseRateUs", &MainMenuButtons::CloseRateUs);
    t.bind("MoreAppsButtonClick", &MainMenuButtons::MoreAppsButtonClick);
    t.bind("RateUsButtonClick", &MainMenuButtons::RateUsButtonClick);
    t.bind("PrivacyPolicyButtonPress", &MainMenuButtons::PrivacyPolicyButtonPress);
    t.bind("MoreAppsCBButtonClick", &MainMenuButtons::MoreAppsCBButtonClick);
    t.bind("FBButtonClick", &MainMenuButtons::FBButtonClick);
    t.bind("TwitterButtonClick", &MainMenuButtons::TwitterButtonClick);
    t.bind("GPlusButtonClick", &MainMenuButtons::GPlusButtonClick);
}

void MainMenuButtons::start() {
    // Only an active dialogue is found by name: an inactive one must be set on the behaviour.
    if (!RateusDialogue) RateusDialogue = engine::GameObject::find("RateUsDialogue");
    // When no brand has been selected, `Brand` keeps the value it already had.
    if (const auto& brand = AdInitializer::SelectedBrand.get()) Brand = *brand;
    // Must follow the lookup, which would miss a hidden dialogue, and precede the showing test,
    // which may open it again.
    CloseRateUs();
    auto& count = ORVAApplication::MainMenuDisplayCount;
    if (isRateUsShowing(count) && RateusDialogue) RateusDialogue->setActive(true);
    // Counted after the test, so the first showing tests 0 and stays closed, the second tests 1
    // and opens, the third tests 2 and stays closed, and the fourth tests 3 and opens.
    count = count + 1;
}

void MainMenuButtons::StartButtonPressed() {
    // The scene changes only at the end of the frame, so the ad request after this call still
    // runs.
    ORVAApplication::LoadLevel("LevelSelection");
    AdInitializer::ShowStartButtonPressAdd();
}

void MainMenuButtons::StoreButtonPressed() {
    state::keys::StoreBackScene.set("MainMenu");
    ORVAApplication::LoadLevel("Store");
}

void MainMenuButtons::ProductsPurchaseButtonPressed() {
    state::keys::ProductBackScene.set("MainMenu");
    ORVAApplication::LoadLevel("ProductPurchase");
}

void MainMenuButtons::ShowGameCompleteAd() { AdInitializer::ShowGameCompleteScreenAdd(); }

void MainMenuButtons::CloseRateUs() {
    // Does nothing without a dialogue, so start() can call it whether or not the lookup found one.
    if (RateusDialogue) RateusDialogue->setActive(false);
}

void MainMenuButtons::MoreAppsButtonClick() { AdInitializer::MoreAppsButtonPress(); }
void MainMenuButtons::RateUsButtonClick() { AdInitializer::RateUsButtonPress(); }
void MainMenuButtons::PrivacyPolicyButtonPress() { AdInitializer::PrivacyPolicyButtonPress(); }
void MainMenuButtons::MoreAppsCBButtonClick() { AdInitializer::ShowCBMoreApps(); }
void MainMenuButtons::FBButtonClick() { AdInitializer::FBButtonClick(); }
void MainMenuButtons::TwitterButtonClick() { AdInitializer::TwitterButtonClick(); }
void MainMenuButtons::GPlusButtonClick() { AdInitializer::GPlusButtonClick(); }

} // namespace game
