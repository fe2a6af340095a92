/*
 * Registers the handlers of the script bridge's test buttons by name; their bodies sit inline in
 * the class, so this table is all that is defined here.
 */
#include "AdCallingTestJS.h"

namespace game {

// Keep each string equal to its method's name, since callers by name depend on it.
void AdCallingTestJS::bindMethods(engine::MethodTable& t) {
    t.bind("ShowStartButtonPressAdd", &AdCallingTestJS::ShowStartButtonPressAdd);
    t.bind("ShowGamePlayStartAdd", &AdCallingTestJS::ShowGamePlayStartAdd);
    t.bind("ShowGamePausedAdd", &AdCallingTestJS::ShowGamePausedAdd);
    t.bind("ShowGameCompleteScreenAdd", &AdCallingTestJS::ShowGameCompleteScreenAdd);
    t.bind("ShowGameFaillScreenAdd", &AdCallingTestJS::ShowGameFaillScreenAdd);
    t.bind("ShowBackToMainMenuScreenAdd", &AdCallingTestJS::ShowBackToMainMenuScreenAdd);
    t.bind("ShowSelectionScreenEntredAd", &AdCallingTestJS::ShowSelectionScreenEntredAd);
    t.bind("ShowGameStartedAdd", &AdCallingTestJS::ShowGameStartedAdd);
}

} // namespace game
