#include "GamePlaySceneBackHandler.h"

#include "BackKey.h"

#include "game/ads/AdInitializer.h"

#include "engine/core/Log.h"

namespace game {

SD_PROPERTY_TABLE(GamePlaySceneBackHandler)

void GamePlaySceneBackHandler::start() {
    AdInitializer::HideBannerView();
    AdInitializer::ShowGamePlayStartAdd();
}

void GamePlaySceneBackHandler::update() {
    if (!backkey::wentDown()) return;
    engine::Debug::log("Escape Button Pressed");
    if (backkey::closeDialogue(ExitDialogueInstance)) return;
    engine::Debug::log("Instantiating Exit Dialogue");
    ExitDialogueInstance = backkey::openDialogue(ExitDialogue);
}

} // namespace game
