#include "SelectionScreenBackHandler.h"

#include "BackKey.h"

#include "game/ads/AdInitializer.h"

namespace game {

SD_PROPERTY_TABLE(SelectionScreenBackHandler)

void SelectionScreenBackHandler::start() {
    AdInitializer::ShowBannerView();
    AdInitializer::ShowSelectionScreenEntredAd();
}

void SelectionScreenBackHandler::update() {
    if (backkey::wentDown()) backkey::loadDirectly(MainMenuSceneName);
}

} // namespace game
