/*
 * Asks for the game-start ad at start, or schedules the same method again by name while the ad
 * layer is not yet initialized.
 */
#include "MainMenuHandler.h"

#include "ORVAApplication.h"

#include "game/ads/AdInitializer.h"

namespace game {

void MainMenuHandler::bindMethods(engine::MethodTable& t) {
    t.bind("TestIconAdShow", &MainMenuHandler::TestIconAdShow);
    t.bind("LoadAdsTestSceneWithLoadingScreen", &MainMenuHandler::LoadAdsTestSceneWithLoadingScreen);
}

void MainMenuHandler::start() { TestIconAdShow(); }

void MainMenuHandler::TestIconAdShow() {
    if (!AdInitializer::initialized) {
        // The string must match the name registered in bindMethods(), or the retry would not reach
        // this method.
        invoke("TestIconAdShow", 1.0);
        return;
    }
    AdInitializer::ShowGameStartedAdd();
}

void MainMenuHandler::LoadAdsTestSceneWithLoadingScreen() { ORVAApplication::LoadLevel("AdsTestScene"); }

} // namespace game
