#pragma once
// The ad test scene's buttons: every entry point, every network's show operation straight (no
// delay gate, no document, the failure count as it stands), and the banners.

#include "engine/core/Component.h"

namespace game {

class AdCallingTest : public engine::Behaviour {
    SD_COMPONENT(AdCallingTest, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(bool, TestAdMobInter) = true;
    SD_PROPERTY(bool, TestChartboost) = true;
    SD_PROPERTY(bool, TestUnityAds) = true;

    void ShowStartButtonPressAdd();
    void ShowGamePlayStartAdd();
    void ShowGamePausedAdd();
    void ShowGameCompleteScreenAdd();
    void ShowGameFaillScreenAdd();
    void ShowBackToMainMenuScreenAdd();
    void ShowSelectionScreenEntredAd();
    void ShowGameStartedAdd();
    void ShowExitButtonMainMenuAd();
    void ShowExitButtonGameplayAd();

    void ShowAdmobIntestetial();
    void ShowUnityAds();
    void ShowChartboost();
    void ShowAppLovin();
    void ShowVungleAd();
    void ShowAdColony();

    void ShowBanner();
    void HideBanner();
    void ShowApplovinBanner();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
