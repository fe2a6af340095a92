#include "AdsTestSceneHandler.h"

#include "game/shell/ORVAApplication.h"

namespace game {

void AdsTestSceneHandler::BackButtonPressed() {
    // Back to the menu through the loading scene, like every other change of screen.
    ORVAApplication::LoadLevel(kMainMenuScene);
}

} // namespace game
