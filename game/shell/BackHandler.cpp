#include "BackHandler.h"

#include "BackKey.h"

#include "game/ads/AdInitializer.h"

namespace game {

SD_PROPERTY_TABLE(BackHandler)

void BackHandler::start() { AdInitializer::ShowBannerView(); }

void BackHandler::update() {
    if (backkey::wentDown()) backkey::loadDirectly(BackSceneName);
}

} // namespace game
