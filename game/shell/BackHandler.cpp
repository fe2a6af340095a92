/*
 * Shows the banner when the screen starts, then polls the back key each frame and loads
 * BackSceneName when it goes down.
 */
#include "BackHandler.h"

#include "BackKey.h"

#include "game/ads/AdInitializer.h"

namespace game {

void BackHandler::bindProperties(engine::PropertyTable& t) {
    t.property("BackSceneName", &BackHandler::BackSceneName);
}

void BackHandler::start() { AdInitializer::ShowBannerView(); }

void BackHandler::update() {
    if (backkey::wentDown()) backkey::loadDirectly(BackSceneName);
}

} // namespace game
