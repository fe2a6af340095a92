#pragma once
// The main menu's buttons: start, store, products, links through the selected brand, and the
// rate-us dialogue, which opens on the 2nd, 4th, 7th, 10th ... showing of the menu in a run.

#include "game/ads/ApplicationBrand.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class MainMenuButtons : public engine::Behaviour {
    SD_COMPONENT(MainMenuButtons, engine::Behaviour)

public:
    /// When not set, the active object named "RateUsDialogue" is used.
    SD_PROPERTY(engine::Ref<engine::GameObject>, RateusDialogue);
    /// A copy of the brand the ad layer selected; kept for the scene, not read here.
    ApplicationBrand Brand;

    void start() override;

    void StartButtonPressed();
    void StoreButtonPressed();
    void ProductsPurchaseButtonPressed();
    void ShowGameCompleteAd();
    void CloseRateUs();
    void MoreAppsButtonClick();
    void RateUsButtonClick();
    void PrivacyPolicyButtonPress();
    void MoreAppsCBButtonClick();
    void FBButtonClick();
    void TwitterButtonClick();
    void GPlusButtonClick();

    /// Whether the menu's showing number `count` (0 for the first of the run) opens the dialogue.
    static bool isRateUsShowing(int count) { return count >= 1 && (count == 1 || count % 3 == 0); }

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
