/*
 * Slows the engine's clock when the dialogue appears and restores it on either answer; start()
 * also fetches the scene name that the yes answer later hands to LoadLevel().
 */
#include "ExitButtonGameplayHandler.h"

#include "ORVAApplication.h"

#include "game/ads/AdInitializer.h"
#include "game/state/ORVAGameplaySettings.h"

#include "engine/core/Engine.h"

namespace game {

void ExitButtonGameplayHandler::bindProperties(engine::PropertyTable& t) {
    t.property("GameplayExitSceneName", &ExitButtonGameplayHandler::GameplayExitSceneName);
}

void ExitButtonGameplayHandler::bindMethods(engine::MethodTable& t) {
    t.bind("ExitGameplayNoPressed", &ExitButtonGameplayHandler::ExitGameplayNoPressed);
    t.bind("ExitGameplayYesPressed", &ExitButtonGameplayHandler::ExitGameplayYesPressed);
}

void ExitButtonGameplayHandler::start() {
    engine::time().setTimeScale(kDialogueTimeScale);
    AdInitializer::ShowGameplayExitDialogueAdd();
    // Replaces whatever name the scene stored in the property, so a value set there no longer
    // counts once start() has run.
    GameplayExitSceneName = ORVAGameplaySettings::getMAIN_MENU_NAME();
}

void ExitButtonGameplayHandler::ExitGameplayNoPressed() {
    engine::time().setTimeScale(1.0f);
    engine::destroy(&gameObject());
}

void ExitButtonGameplayHandler::ExitGameplayYesPressed() {
    // The scale belongs to the engine, not to this dialogue, so without the reset the slowdown
    // would outlast it.
    engine::time().setTimeScale(1.0f);
    ORVAApplication::LoadLevel(GameplayExitSceneName);
    AdInitializer::ShowBackToMainMenuScreenAdd();
}

} // namespace game
