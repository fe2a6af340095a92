/*
 * Deals with the ads on entry, then polls the back key each frame and lets `ExitDialogueInstance`
 * decide which way a press goes.
 */
#include "GamePlaySceneBackHandler.h"

#include "BackKey.h"

#include "game/ads/AdInitializer.h"

#include "engine/core/Log.h"

namespace game {

void GamePlaySceneBackHandler::bindProperties(engine::PropertyTable& t) {
    t.property("ExitDialogue", &GamePlaySceneBackHandler::ExitDialogue).required();
    t.property("ExitDialogueInstance", &GamePlaySceneBackHandler::ExitDialogueInstance);
}

void GamePlaySceneBackHandler::start() {
    AdInitializer::HideBannerView();
    AdInitializer::ShowGamePlayStartAdd();
}

void GamePlaySceneBackHandler::update() {
    if (!backkey::wentDown()) return;
    engine::Debug::log("Escape Button Pressed");
    // A true result means this press closed the dialogue; without the return, the same press would
    // go on to open a new one.
    if (backkey::closeDialogue(ExitDialogueInstance)) return;
    engine::Debug::log("Instantiating Exit Dialogue");
    ExitDialogueInstance = backkey::openDialogue(ExitDialogue);
}

} // namespace game
