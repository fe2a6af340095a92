#include "ExitButtonGameplayHandler.h"

#include "ORVAApplication.h"

#include "game/ads/AdInitializer.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/TimeHolds.h"

#include "engine/core/Engine.h"

namespace game {

SD_PROPERTY_TABLE(ExitButtonGameplayHandler)

void ExitButtonGameplayHandler::bindMethods(engine::MethodTable& t) {
    t.bind("ExitGameplayNoPressed", &ExitButtonGameplayHandler::ExitGameplayNoPressed);
    t.bind("ExitGameplayYesPressed", &ExitButtonGameplayHandler::ExitGameplayYesPressed);
}

void ExitButtonGameplayHandler::start() {
    engine::time().holdTimeScale(state::timeholds::kExitDialogue, kDialogueTimeScale);
    AdInitializer::ShowGameplayExitDialogueAdd();
    GameplayExitSceneName = ORVAGameplaySettings::getMAIN_MENU_NAME();
}

void ExitButtonGameplayHandler::onDestroy() {
    // However the dialogue goes (its buttons, the back key), its slow-down goes with it; what
    // held the game still before it opened (the air-controls help, the pause) holds it still.
    engine::time().releaseTimeScale(state::timeholds::kExitDialogue);
}

void ExitButtonGameplayHandler::ExitGameplayNoPressed() {
    engine::time().releaseTimeScale(state::timeholds::kExitDialogue);
    engine::destroy(&gameObject());
}

void ExitButtonGameplayHandler::ExitGameplayYesPressed() {
    // Leaving the level: nothing of it holds the game any more.
    engine::time().releaseAllTimeScaleHolds();
    ORVAApplication::LoadLevel(GameplayExitSceneName);
    AdInitializer::ShowBackToMainMenuScreenAdd();
}

} // namespace game
