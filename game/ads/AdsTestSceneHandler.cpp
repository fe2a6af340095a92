#include "AdsTestSceneHandler.h"

#include "game/state/SceneChange.h"

namespace game {

void AdsTestSceneHandler::BackButtonPressed() {
    // Back to the menu through the loading scene, like every other change of screen.
    state::loadThroughLoadingScene(kMainMenuScene);
}

} // namespace game
