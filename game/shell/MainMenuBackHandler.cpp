#include "MainMenuBackHandler.h"

#include "BackKey.h"

#include "engine/core/Log.h"

namespace game {

SD_PROPERTY_TABLE(MainMenuBackHandler)

void MainMenuBackHandler::bindMethods(engine::MethodTable& t) {
    t.bind("GameExitButtonPressed", &MainMenuBackHandler::GameExitButtonPressed);
}

void MainMenuBackHandler::update() {
    if (!backkey::wentDown()) return;
    engine::Debug::log("Escape Button Pressed");
    // A true result means this press has closed a dialogue, so a new one is opened only when there
    // was none to close.
    if (!backkey::closeDialogue(ExitDialogueInstance)) GameExitButtonPressed();
}

void MainMenuBackHandler::GameExitButtonPressed() {
    engine::Debug::log("Instantiating Exit Dialogue");
    ExitDialogueInstance = backkey::openDialogue(ExitDialogue);
}

} // namespace game
