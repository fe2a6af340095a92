#include "ExitButtonMainMenuHandler.h"

#include "game/ads/AdInitializer.h"
#include "game/state/TimeHolds.h"

#include "engine/core/Engine.h"

namespace game {

void ExitButtonMainMenuHandler::bindMethods(engine::MethodTable& t) {
    t.bind("ExitGameplayNoPressed", &ExitButtonMainMenuHandler::ExitGameplayNoPressed);
    t.bind("ExitGameplayYesPressed", &ExitButtonMainMenuHandler::ExitGameplayYesPressed);
}

void ExitButtonMainMenuHandler::start() {
    engine::time().holdTimeScale(state::timeholds::kExitDialogue, kDialogueTimeScale);
    AdInitializer::ShowMainMenuExitDialogueAdd();
    engine::Debug::log("Exit Dialogue");
}

void ExitButtonMainMenuHandler::onDestroy() {
    // However the dialogue goes (its buttons, the back key), its slow-down goes with it.
    engine::time().releaseTimeScale(state::timeholds::kExitDialogue);
}

void ExitButtonMainMenuHandler::ExitGameplayNoPressed() {
    engine::time().releaseTimeScale(state::timeholds::kExitDialogue);
    engine::destroy(&gameObject());
}

void ExitButtonMainMenuHandler::ExitGameplayYesPressed() {
    engine::time().releaseTimeScale(state::timeholds::kExitDialogue);
    engine::Debug::log("Quting Application");
    engine::app().quit();
}

} // namespace game
