#include "AdCallingTest.h"

#include "AdInitializer.h"
#include "engine/ads/AppLovin.h"
#include "engine/core/Engine.h"

namespace game {

using A = AdInitializer;

// Each string is the key its handler is bound under, so odd spellings are part of the contract:
// changing a string breaks whoever still uses the old name. A new handler needs its own entry here
// to be bound.
void AdCallingTest::bindMethods(engine::MethodTable& t) {
    t.bind("ShowStartButtonPressAdd", &AdCallingTest::ShowStartButtonPressAdd);
    t.bind("ShowGamePlayStartAdd", &AdCallingTest::ShowGamePlayStartAdd);
    t.bind("ShowGamePausedAdd", &AdCallingTest::ShowGamePausedAdd);
    t.bind("ShowGameCompleteScreenAdd", &AdCallingTest::ShowGameCompleteScreenAdd);
    t.bind("ShowGameFaillScreenAdd", &AdCallingTest::ShowGameFaillScreenAdd);
    t.bind("ShowBackToMainMenuScreenAdd", &AdCallingTest::ShowBackToMainMenuScreenAdd);
    t.bind("ShowSelectionScreenEntredAd", &AdCallingTest::ShowSelectionScreenEntredAd);
    t.bind("ShowGameStartedAdd", &AdCallingTest::ShowGameStartedAdd);
    t.bind("ShowExitButtonMainMenuAd", &AdCallingTest::ShowExitButtonMainMenuAd);
    t.bind("ShowExitButtonGameplayAd", &AdCallingTest::ShowExitButtonGameplayAd);
    t.bind("ShowAdmobIntestetial", &AdCallingTest::ShowAdmobIntestetial);
    t.bind("ShowUnityAds", &AdCallingTest::ShowUnityAds);
    t.bind("ShowChartboost", &AdCallingTest::ShowChartboost);
    t.bind("ShowAppLovin", &AdCallingTest::ShowAppLovin);
    t.bind("ShowVungleAd", &AdCallingTest::ShowVungleAd);
    t.bind("ShowAdColony", &AdCallingTest::ShowAdColony);
    t.bind("ShowBanner", &AdCallingTest::ShowBanner);
    t.bind("HideBanner", &AdCallingTest::HideBanner);
    t.bind("ShowApplovinBanner", &AdCallingTest::ShowApplovinBanner);
}

SD_PROPERTY_TABLE(AdCallingTest)

void AdCallingTest::ShowStartButtonPressAdd() {
    A::ShowStartButtonPressAdd();
}
void AdCallingTest::ShowGamePlayStartAdd() {
    A::ShowGamePlayStartAdd();
}
void AdCallingTest::ShowGamePausedAdd() {
    A::ShowGamePausedAdd();
}
void AdCallingTest::ShowGameCompleteScreenAdd() {
    A::ShowGameCompleteScreenAdd();
}
void AdCallingTest::ShowGameFaillScreenAdd() {
    A::ShowGameFaillScreenAdd();
}
void AdCallingTest::ShowBackToMainMenuScreenAdd() {
    A::ShowBackToMainMenuScreenAdd();
}
void AdCallingTest::ShowSelectionScreenEntredAd() {
    A::ShowSelectionScreenEntredAd();
}
void AdCallingTest::ShowGameStartedAdd() {
    A::ShowGameStartedAdd();
}
// The target is named after the exit dialogue rather than the button; the gameplay handler below
// follows the same pattern.
void AdCallingTest::ShowExitButtonMainMenuAd() {
    A::ShowMainMenuExitDialogueAdd();
}
void AdCallingTest::ShowExitButtonGameplayAd() {
    A::ShowGameplayExitDialogueAdd();
}

void AdCallingTest::ShowAdmobIntestetial() {
    A::ShowAdmobIntestetial();
}
void AdCallingTest::ShowUnityAds() {
    A::ShowUnityAds();
}
void AdCallingTest::ShowChartboost() {
    A::ShowChartboost();
}
// This is the interstitial path; the AppLovin banner has its own handler, ShowApplovinBanner.
void AdCallingTest::ShowAppLovin() {
    A::ShowAppLovinInterstetial();
}
void AdCallingTest::ShowVungleAd() {
    A::ShowVungleAd();
}
void AdCallingTest::ShowAdColony() {
    A::ShowAdColonyInterstetial();
}

void AdCallingTest::ShowBanner() {
    A::ShowBannerView();
}
void AdCallingTest::HideBanner() {
    A::HideBannerView();
}

void AdCallingTest::ShowApplovinBanner() {
    engine::Debug::log("Trying To Show Applovin Banner Directly");
    // The position is set before showAd, so the banner does not come up with whatever position was
    // set earlier.
    engine::ads::AppLovin::setAdPosition(engine::ads::AppLovin::kAdPositionLeft,
                                         engine::ads::AppLovin::kAdPositionTop);
    engine::ads::AppLovin::showAd();
}

} // namespace game
