/*
 * Slows the engine's clock at start and restores it in both answers, one of which destroys the
 * dialogue's object while the other quits the application.
 */
#include "ExitButtonMainMenuHandler.h"

#include "game/ads/AdInitializer.h"

#include "engine/core/Engine.h"

namespace game {

void ExitButtonMainMenuHandler::bindMethods(engine::MethodTable& t) {
    t.bind("ExitGameplayNoPressed", &ExitButtonMainMenuHandler::ExitGameplayNoPressed);
    t.bind("ExitGameplayYesPressed", &ExitButtonMainMenuHandler::ExitGameplayYesPressed);
}

void ExitButtonMainMenuHandler::start() {
    // The scale is small but not zero, so scaled time still advances: one real second counts as
    // 0.01 s.
    engine::time().setTimeScale(kDialogueTimeScale);
    AdInitializer::ShowMainMenuExitDialogueAdd();
    engine::Debug::log("Exit Dialogue");
}

void ExitButtonMainMenuHandler::ExitGameplayNoPressed() {
    engine::time().setTimeScale(1.0f);
    engine::destroy(&gameObject());
}

void ExitButtonMainMenuHandler::ExitGameplayYesPressed() {
    engine::time().setTimeScale(1.0f);
    engine::Debug::log("Quting Application");
    engine::app().quit();
}

} // namespace game
