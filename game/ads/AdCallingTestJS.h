#pragma once
// Buttons of a test scene for the script bridge: each calls the bridge operation of its name.

#include "AdInitializerJS.h"
#include "engine/core/Component.h"

namespace game {

class AdCallingTestJS : public engine::Behaviour {
    SD_COMPONENT(AdCallingTestJS, engine::Behaviour)

public:
    void ShowStartButtonPressAdd() { AdInitializerJS::ShowStartButtonPressAdd(); }
    void ShowGamePlayStartAdd() { AdInitializerJS::ShowGamePlayStartAdd(); }
    void ShowGamePausedAdd() { AdInitializerJS::ShowGamePausedAdd(); }
    void ShowGameCompleteScreenAdd() { AdInitializerJS::ShowGameCompleteScreenAdd(); }
    void ShowGameFaillScreenAdd() { AdInitializerJS::ShowGameFaillScreenAdd(); }
    void ShowBackToMainMenuScreenAdd() { AdInitializerJS::ShowBackToMainMenuScreenAdd(); }
    void ShowSelectionScreenEntredAd() { AdInitializerJS::ShowSelectionScreenEntredAd(); }
    void ShowGameStartedAdd() { AdInitializerJS::ShowGameStartedAdd(); }

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
