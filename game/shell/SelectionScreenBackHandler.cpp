/*
 * Makes two ad calls once on start, then polls the back key each frame and loads the scene named
 * in `MainMenuSceneName` when it goes down.
 */
#include "SelectionScreenBackHandler.h"

#include "BackKey.h"

#include "game/ads/AdInitializer.h"

namespace game {

void SelectionScreenBackHandler::bindProperties(engine::PropertyTable& t) {
    t.property("MainMenuSceneName", &SelectionScreenBackHandler::MainMenuSceneName);
}

void SelectionScreenBackHandler::start() {
    AdInitializer::ShowBannerView();
    AdInitializer::ShowSelectionScreenEntredAd();
}

void SelectionScreenBackHandler::update() {
    if (backkey::wentDown()) backkey::loadDirectly(MainMenuSceneName);
}

} // namespace game
